# A new instance: every published property reads back its default, with its published type.
new
get BackColor
get ForeColor
get Enabled
get Font
get WhatsThisHelpID
get ToolTipText
get FormatedText
get SelText
get SelStart
get SelLength
get RightToLeft
get PasswordChar
get MousePointer
get MouseIcon
get MaxLength
get Locked
get InputType
get Signed
get Integers
get Decimals
get AuthorizedChars
get OutputFormat
get Text
get Multiligne
get MoneyRef
get MoneyTarget
get ConvValue
# The default member (DISPID 0) is Text.
invoke 0 get
# Both Text1 editors show the container's name; Text2 keeps its design text, hidden.
show
# The state record behind them.
inspect Editing
inspect InputType
inspect Signed
inspect EditorIndex
inspect Integers
inspect Decimals
inspect AuthorizedChars
inspect RawText
inspect DisplayText
inspect OutputFormat
inspect MoneyRef
inspect MoneyTarget
inspect ConvertedValue
# The currency table: codes and built-in rates, in index order.
inspect CurrencyCodes
inspect Rates
# A name with blanks around it is trimmed before it reaches the editors.
new "  Amount  "
get Text
show
# A second instance with its own defaults does not disturb the first.
use Ostrel1
get Text
