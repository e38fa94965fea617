# Restoring into each kind of entry, at run time and at design time: which editor is shown, what
# each editor shows, and in Currency mode the restored amount converted.
bag put Text " 12,5 "
bag put ToolTipText "hint"

# Alpha: the Text1 editors show the text trimmed; Text2 keeps its own.
restore "Alpha"
show
inspect RawText
inspect DisplayText
# Alpha on several lines.
bag put Multiligne i2:1
restore "Lines"
show
bag put Multiligne i2:0
# Numeric: Text2 shows the formatted value (not trimmed), the Text1 editors the same trimmed.
bag put InputType 1
bag put Integers i2:3
bag put Decimals i2:1
restore "Number"
show
inspect DisplayText
# Date: the text is no date, so the placeholder is shown.
bag put InputType 2
restore "BadDate"
show
bag put Text "251203"
bag put OutputFormat "dd.mm.yyyy"
restore "Date"
show
# Currency: 100 francs converted with the built-in rates into euros; Text2's tooltip is the
# conversion's, not the stored one.
bag clear
bag put InputType 3
bag put Text "100"
bag put ToolTipText "hint"
restore "Amount"
show
get ConvValue
# Into pounds sterling.
bag put MoneyTgt i2:8
restore "Pounds"
get ConvValue
show

# At design time Text2 is never shown; a Currency amount is still converted.
mode design
bag put MoneyTgt i2:0
restore "DesignAmount"
show
get ConvValue
bag put InputType 1
restore "DesignNumber"
show
bag put InputType 0
bag put Multiligne True
restore "DesignLines"
show
# An InputType outside 0 to 3 is restored as it is and shows the Text1 editor, unformatted.
mode run
bag put InputType 7
bag put Multiligne False
restore "Other"
show
get InputType
