# The shared module's procedures, called by name with arguments coerced in the host's locale.
# FormatNumeric(text, isSigned, integers, decimals)
module FormatNumeric "0" False 9 2
module FormatNumeric "12,5" False 9 2
module FormatNumeric "1,2.5" False 9 2
module FormatNumeric "-3" False 9 2
module FormatNumeric "12.5.6" False 9 2
module FormatNumeric "12abc" False 9 2
module FormatNumeric "abc" False 9 2
module FormatNumeric "12.7" False 9 0
module FormatNumeric "98.7" False 1 2
module FormatNumeric "2.675" True 9 2
module FormatNumeric "-0.001" False 9 2
# Digit counts out of range: integers below 1 as 1, decimals below 0 as 0.
module FormatNumeric "5.5" False 0 -1
module FormatNumeric "7" False 3 20
# Arguments are coerced: numbers to texts, texts to numbers and Booleans.
module FormatNumeric 3.14159 "True" "9" 3
# ParseDecimal(text)
module ParseDecimal "7,25"
module ParseDecimal ""
module ParseDecimal "  -1.5e3xyz"
module ParseDecimal "1.234,5"
# UnifyDateSeparators(text)
module UnifyDateSeparators "--25"
module UnifyDateSeparators "1.2-3"
module UnifyDateSeparators "+25.12.2003"
# NormalizeDate(text, pattern): the pattern variable is printed afterwards.
module NormalizeDate "251203" "dd/mm/yy"
module NormalizeDate "25122003" "dd/mm/yyyy"
module NormalizeDate "251203" "dd/mmm/yy"
module NormalizeDate "251203" "dd/mmm/yyyy"
module NormalizeDate "251203" "ddd/mmm/yyyy"
module NormalizeDate "25-12-2003" "dd/mm/yyyy"
module NormalizeDate "-251203" "dd/mm/yy"
module NormalizeDate "12/5/2003" "dd/mm/yy"
module NormalizeDate "31/02/03" "dd/mm/yy"
module NormalizeDate "310203" "dd/mm/yy"
module NormalizeDate "" "dd/mm/yy"
module NormalizeDate "00:00:00" "dd/mm/yy"
module NormalizeDate "25/12/999" "dd/mm/yy"
module NormalizeDate "251203" ""
# Under locale "," numbers are written with a comma, and number arguments become texts with it.
locale ","
module FormatNumeric "12.5" False 9 2
module ParseDecimal 2.5
# Names in any case; an unknown procedure is a host failure; a wrong count is 450.
module parsedecimal "1"
module FormatNumeric "1"
module Format "1"
