// Ostrel: the typed text-entry control. Its implementation is spread over one file per concern
// (lifecycle, keystroke filter, editing cycle, text value, layout, clipboard keys, delegated
// properties); this header is the whole of its C++ interface.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "control/event_table.h"
#include "control/key_delivery.h"
#include "control/keystroke_filter.h"
#include "control/property_table.h"
#include "control/state_record.h"
#include "control/undo_history.h"
#include "currency/convert_currency.h"
#include "platform/container.h"
#include "platform/editor_model.h"
#include "platform/property_bag.h"
#include "platform/text_editing.h"
#include "platform/text_editor.h"
#include "runtime/core_export.h"
#include "runtime/date_pattern.h"
#include "runtime/variant.h"

namespace vornel {

// The control is driven from three sides, all on the container's user-interface thread:
// - the container calls the lifecycle entry points and the key preview;
// - its three editors report their notifications through EditorListener;
// - the host reads and writes the published properties and calls the methods (below, and by
//   name or DISPID through library/dispatch.h).
// Runtime errors (RuntimeError) raised inside a property or method reach its caller unchanged.
// Notifications from the container and the editors have no caller to receive one: they catch
// it where the control says so.
class VORNEL_CORE_EXPORT Ostrel final : private EditorListener {
public:
    // Creates the three editors through the container, with their fixed settings. All state
    // fields start zeroed.
    explicit Ostrel(Container& container);
    ~Ostrel();
    Ostrel(const Ostrel&) = delete;
    Ostrel& operator=(const Ostrel&) = delete;

    // ---- Container to control ---------------------------------------------------------------

    // Lays the three editors over the control; a failing move is skipped.
    void Initialize();
    // The defaults of a new instance; loads the currency table (which may raise 13).
    void InitProperties();
    // Lays the three editors over the control again.
    void Resize();
    // Saves the settings into the container's bag: the persisted keys of the property table, in
    // their order, each in the type it is written with and against its default on write (the
    // editor settings as Text1(0) holds them, the font through Font, the rest from the state
    // record). Changes nothing in the control and raises nothing.
    void WriteProperties(PropertyBag& bag) const;
    // Restores a saved instance, in place of InitProperties: every persisted key (an absent one
    // gives its default on read) into the editors and the state record, then the shown editor
    // for the container's mode, the display text, the currency table and, in Currency mode, the
    // conversion of the restored amount. Only the font is reported changed. A stored value that
    // does not convert to its destination raises its runtime error (13, 6) and ends the restore
    // there, the steps after it not run; so does an editor refusing a value (380) and a failed
    // conversion (6, 9).
    void ReadProperties(const PropertyBag& bag);

    // ---- Keys from the container (key_delivery.cpp) -------------------------------------------
    // Every container hands each key of the user to the control here, naming the editor that
    // has the focus (or, with none, the shown editor), and lets its widget do nothing of its own
    // with the key (see TextEditor). The control then runs the whole sequence:
    //   1. its key-down preview: Ctrl+X, Ctrl+C and Ctrl+V (and Shift+Delete, Ctrl+Insert,
    //      Shift+Insert) cut, copy and paste, Ctrl+Z and Ctrl+Y undo and redo, Ctrl+A selects
    //      all;
    //   2. the editor's key-down, forwarded to the host as KeyDown;
    //   3. unless the host set KeyCode to 0, the editor's own key: the caret keys (with Shift
    //      they select), Delete and Ctrl+Delete (EditorModel);
    //   4. for each character the key types: its key-press preview (a line feed is dropped in
    //      single-line mode), then the editor's key-press (the keystroke filter, KeyPress and
    //      the direct change handling), then the typing rule's edit of the editor
    //      (editing::TypeKey; Ctrl+Backspace takes a word), each skipped once the code is 0;
    //   5. the editor's key-up, forwarded as KeyUp with the KeyCode and Shift of the key-down.
    // Runtime errors raised by the host's handlers pass through to the container, which has to
    // catch them at its boundary.
    void DeliverKey(EditorId id, const Keystroke& key);
    // A clipboard command of the container (an editor's context menu): exactly what Ctrl+X,
    // Ctrl+C or Ctrl+V do in the key preview, on the same editor, without a key for the host.
    void RunClipboardCommand(ClipboardCommand command);
    // An editing command of the container (an editor's context menu): what its key does, on the
    // editor the keys go to, without a key for the host. Whether it would do anything is decided
    // by the rules of the keys: Undo and Redo as CanUndo and CanRedo; Cut when a selection may be
    // removed (not Locked, no PasswordChar); Copy when a selection may be copied (no
    // PasswordChar); Paste when the editor takes pastes (not Locked) and the clipboard holds
    // text; Delete when a selection may be removed; Select All when there is a text.
    [[nodiscard]] bool CanRunEditCommand(EditCommand command) const;
    void RunEditCommand(EditCommand command);
    // A text the container pastes of its own (a drop, the X11 selection) at the selection of the
    // editor the keys go to: judged whole by the field's rules and pasted as Ctrl+V pastes the
    // clipboard's text (one change, or one ValidateError and nothing).
    void PasteText(TextView text);

    // ---- Undo and redo (undo_redo.cpp) -------------------------------------------------------
    // Undo takes back the user's latest edit that is still done (a run of typed keys or of
    // backspaces, a cut, a paste, or the host's SelText while the user edits) and Redo does
    // again the latest one taken back, as Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z) do in the key
    // preview and as an editor's menu asks. The edit's editor gets the text it had, with the
    // selection it had (undo) or the caret after the edit (redo), in one write, which the
    // editing cycle takes as input like any change (RawText, DisplayText, "Text", Change). A
    // redo gives back the text the undo before it started from, and an undo the text of the redo
    // before it, also when the field was left and entered in between. A Text assignment forgets
    // every edit; the control's own reformatting on leaving and entering the field does not, and
    // keys that reach the field while no editor has the focus make no edit. They return false and
    // change nothing while the user does not edit the field (no editor has the focus), when there
    // is no such edit, or when its editor is not the one the user works in, is locked or shows a
    // password character (a password field keeps no history).
    bool Undo();
    bool Redo();
    [[nodiscard]] bool CanUndo() const;
    [[nodiscard]] bool CanRedo() const;

    // ---- Typed-entry properties ---------------------------------------------------------------

    // InputType: the kind of entry, 0 Alpha, 1 Numeric, 2 Date or 3 Currency.
    [[nodiscard]] std::int16_t GetInputType() const;
    void SetInputType(std::int16_t New_InputType);
    // The kind of entry itself, also one restored outside the published values.
    [[nodiscard]] InputKind GetInputKind() const { return m_state.InputType; }
    // Multiligne: whether the field takes several lines (Text1(1), a multi-line editor).
    [[nodiscard]] bool GetMultiligne() const;
    void SetMultiligne(bool vNewValue);
    // Signed: part of a number's display pattern; it refuses no minus typed, and a negative
    // value shows its sign either way.
    [[nodiscard]] bool GetSigned() const;
    void SetSigned(bool New_Signed);
    // Integers: the integer digits a number is shown with; it limits no typing.
    [[nodiscard]] std::int16_t GetIntegers() const;
    void SetIntegers(std::int16_t New_Integers);
    // Decimals: the decimal places a number or an amount is shown with once the user left it.
    [[nodiscard]] std::int16_t GetDecimals() const;
    void SetDecimals(std::int16_t New_Decimals);
    // AuthorizedChars: in Alpha entry, the characters the user may type (empty: any).
    [[nodiscard]] Text GetAuthorizedChars() const;
    void SetAuthorizedChars(TextView New_AuthorizedChars);
    // OutputFormat: the pattern a date is shown in ("dd/mm/yy" when empty).
    [[nodiscard]] Text GetOutputFormat() const;
    void SetOutputFormat(TextView vNewValue);

    // The value as typed or set. In Date mode reading first brings RawText into its slashed
    // form, or to "00:00:00" when the shown date is invalid; so it is not const.
    [[nodiscard]] Variant GetText();
    void SetText(const Variant& vNewValue);
    // FormatedText: the value as the field shows it once the user has left it.
    [[nodiscard]] Variant GetFormatedText() const;

    // MoneyRef: the currency an amount is typed in (an index of the sixteen currencies). The
    // setter narrows to 16 bits; a value outside raises Overflow (6) and stores nothing. An index
    // out of the table is stored as it is, and the next conversion raises 9.
    [[nodiscard]] std::int32_t GetMoneyRef() const;
    void SetMoneyRef(std::int32_t vNewValue);
    // MoneyTarget: the currency an amount is converted into through the euro.
    [[nodiscard]] std::int32_t GetMoneyTarget() const;
    void SetMoneyTarget(std::int32_t vNewValue);
    // ConvValue: the last conversion's result, a Currency value.
    [[nodiscard]] Variant GetConvValue() const;

    // ---- Delegated properties (kept by the editors) -----------------------------------------

    // BackColor: the editors' background colour.
    [[nodiscard]] OleColor GetBackColor() const;
    void SetBackColor(OleColor New_BackColor);
    // ForeColor: the editors' text colour.
    [[nodiscard]] OleColor GetForeColor() const;
    void SetForeColor(OleColor New_ForeColor);
    // Enabled: whether the user can reach the field at all.
    [[nodiscard]] bool GetEnabled() const;
    void SetEnabled(bool New_Enabled);
    // Font: the editors' font.
    [[nodiscard]] std::shared_ptr<Font> GetFont() const;
    void SetFont(std::shared_ptr<Font> New_Font);
    // WhatsThisHelpID: the help context number of the field.
    [[nodiscard]] std::int32_t GetWhatsThisHelpID() const;
    void SetWhatsThisHelpID(std::int32_t New_WhatsThisHelpID);
    // ToolTipText: the tooltip of the field as typed into (the converted amount's editor shows
    // the conversion instead).
    [[nodiscard]] Text GetToolTipText() const;
    void SetToolTipText(TextView New_ToolTipText);
    // SelText: the selected text; setting it replaces the selection.
    [[nodiscard]] Text GetSelText() const;
    void SetSelText(TextView New_SelText);
    // SelStart: where the selection (or the caret) starts, in characters.
    [[nodiscard]] std::int32_t GetSelStart() const;
    void SetSelStart(std::int32_t New_SelStart);
    // SelLength: how many characters are selected.
    [[nodiscard]] std::int32_t GetSelLength() const;
    void SetSelLength(std::int32_t New_SelLength);
    // RightToLeft: whether the editors show their text right to left.
    [[nodiscard]] bool GetRightToLeft() const;
    void SetRightToLeft(bool New_RightToLeft);
    // PasswordChar: the character shown for each one typed (empty for none); copy and cut are
    // then refused.
    [[nodiscard]] Text GetPasswordChar() const;
    void SetPasswordChar(TextView New_PasswordChar);
    // MousePointer: the mouse pointer shown over the field, by its published number.
    [[nodiscard]] std::int16_t GetMousePointer() const;
    void SetMousePointer(std::int16_t New_MousePointer);
    // MouseIcon: the picture of a custom mouse pointer.
    [[nodiscard]] std::shared_ptr<Picture> GetMouseIcon() const;
    void SetMouseIcon(std::shared_ptr<Picture> New_MouseIcon);
    // MaxLength: the most characters the user may type (0 for no limit); a negative value
    // raises 380.
    [[nodiscard]] std::int32_t GetMaxLength() const;
    void SetMaxLength(std::int32_t New_MaxLength);
    // Locked: whether the user cannot change the text (the program still can).
    [[nodiscard]] bool GetLocked() const;
    void SetLocked(bool New_Locked);

    // ---- Methods --------------------------------------------------------------------------

    // Judges one typed character by the rules of the current kind of entry: returns the code to
    // use (a comma becomes a point in numbers) or 0, raising ValidateError once with the reason.
    [[nodiscard]] std::int16_t ControlChar(std::int16_t Key);
    // Repaints Text2, then Text1(0), then Text1(1).
    void Refresh();
    // Shows the about dialog modally through the container; returns when it is closed. Each
    // call shows a freshly loaded dialog.
    void ShowAboutBox();

    // ---- Looking inside (tests, the scripting host) -------------------------------------------

    // One of the three editors.
    [[nodiscard]] TextEditor& GetEditor(EditorId id) const {
        return *m_editors[static_cast<std::size_t>(id)];
    }
    // The text to show for `text` in the current kind of entry (may set an empty OutputFormat
    // to "dd/mm/yy", without notification).
    [[nodiscard]] Text FormatForDisplay(const Text& text);

private:
    // Reads the state record (control/state_view.h).
    friend class StateInspector;

    // DisplayText = FormatForDisplay(RawText), reusing DisplayText's capacity.
    void UpdateDisplayText();
    // The same, left for the next read of DisplayText: a key costs no formatting of the whole
    // text. The locale and the date pattern are taken now, as UpdateDisplayText would.
    void DeferDisplayText() {
        // While DisplayText is left to be formatted, every write of what it is formatted with
        // but RawText (InputType, Signed, Integers, Decimals, OutputFormat, a restore) formats
        // it first (SettleDisplayText), so that only the locale is to be taken anew. (Inline:
        // every change of the user's comes here twice.)
        if (m_displayDeferred) {
            m_deferredLocale = m_container.GetLocale();
            return;
        }
        StartDeferringDisplayText();
    }
    // DeferDisplayText when DisplayText is formatted: takes the settings of now.
    void StartDeferringDisplayText();
    // Formats DisplayText when a keystroke left it to be formatted. Called before every read of
    // DisplayText and before every write of what it is formatted from (RawText and the
    // settings), so that what it holds is what UpdateDisplayText would have written.
    void SettleDisplayText() const;
    // `out` = FormatForDisplay(`text`); `out` is another text than `text`.
    void FormatForDisplayInto(Text& out, const Text& text, const Locale& locale);
    // The same with the date pattern given (null outside Date mode).
    void FormatWithPattern(Text& out, const Text& text, const Locale& locale,
                           const rt::DatePattern* pattern) const;
    // OutputFormat read as a date pattern, read again only when it changed since; an empty
    // OutputFormat first becomes "dd/mm/yy", without notification.
    [[nodiscard]] const rt::DatePattern& OutputPattern();

    // EditorListener: the editors' notifications.
    void OnChange(EditorId id) override;
    void OnGotFocus(EditorId id) override;
    void OnLostFocus(EditorId id) override;
    void OnClick(EditorId id) override;
    void OnDblClick(EditorId id) override;
    void OnKeyDown(EditorId id, std::int16_t& keyCode, std::int16_t& shift) override;
    void OnKeyPress(EditorId id, std::int16_t& keyAscii) override;
    void OnKeyUp(EditorId id, std::int16_t& keyCode, std::int16_t& shift) override;
    void OnMouseDown(EditorId id, std::int16_t& button, std::int16_t& shift, float& x,
                     float& y) override;
    void OnMouseMove(EditorId id, std::int16_t& button, std::int16_t& shift, float& x,
                     float& y) override;
    void OnMouseUp(EditorId id, std::int16_t& button, std::int16_t& shift, float& x,
                   float& y) override;

    // Raises an event whose arguments the host may change.
    void Raise(EventId id, std::span<Variant> args = {}) {
        const EventRow& event = GetEvent(id);
        m_container.RaiseEvent(event.dispId, event.name, args);
    }
    // Tells the container that the property changed.
    void Notify(MemberId property) { m_container.PropertyChanged(property); }
    // Forward an editor's key or mouse event to the host and write back what it left.
    void ForwardKeyEvent(EventId id, std::int16_t& keyCode, std::int16_t& shift);
    // Its body, inline where the usual key is delivered (key_delivery.cpp only).
    void ForwardKeyEventInline(EventId id, std::int16_t& keyCode, std::int16_t& shift);
    void ForwardMouseEvent(EventId id, std::int16_t& button, std::int16_t& shift, float& x,
                           float& y);
    // Raises ValidateError with a fresh copy of `message`; what the host writes back is dropped.
    void RaiseValidateError(TextView message);
    // What the host left in an Integer argument of an event: the value itself while it is still
    // an Integer, else its conversion in `locale` (which may raise 6 or 13).
    [[nodiscard]] static std::int16_t ReadBackInteger(const Variant& arg, const Locale& locale) {
        const std::int16_t* held = arg.GetIf<std::int16_t>();
        return held != nullptr ? *held : arg.ToInteger(locale);
    }
    // The same in the container's locale at the time of the call, asked for only when needed.
    [[nodiscard]] std::int16_t ReadBackInteger(const Variant& arg) const {
        const std::int16_t* held = arg.GetIf<std::int16_t>();
        return held != nullptr ? *held : arg.ToInteger(m_container.GetLocale());
    }

    [[nodiscard]] TextEditor& Text1(std::int16_t index) const;
    [[nodiscard]] TextEditor& ActiveText1() const { return Text1(m_state.EditorIndex); }
    [[nodiscard]] TextEditor& Text2() const { return GetEditor(EditorId::kText2); }
    // The editor the user sees: Text2 when it is visible, else the active Text1 editor.
    [[nodiscard]] TextEditor& ShownEditor() const;
    [[nodiscard]] EditorId ShownEditorId() const;
    // The editor that holds the value in the current kind of entry (whether shown or not): its
    // text and selection are what the selection properties read.
    [[nodiscard]] TextEditor& ValueEditorOfKind() const {
        return m_state.Behaviour().editor == ValueEditor::kText2 ? Text2() : ActiveText1();
    }
    // Date mode shows the no-date value as the input mask in the Text1 editors while editing.
    [[nodiscard]] bool ShowsDateInputMask() const;

    // Editing cycle (editing_cycle.cpp). The change handling is shared by the three editors:
    // their change notifications and the direct start of an accepted key come here. (Inline:
    // every typed key comes here twice, about 12 instructions a key.)
    void HandleChange(EditorId id) {
        if (!m_state.Editing || m_bringingInLine) {
            // Not input: RawText is no editor's text by then (DetachRawText).
            return;
        }
        // RawText is this editor's text from now on, as it is and as the editor changes.
        m_rawTextOf = id;
        // DisplayText is formatted when it is next read, from the text and the settings of now.
        DeferDisplayText();
        Notify(MemberId::Text);
        Raise(EventId::Change);
    }
    // RawText: while the user edits, the text of the editor whose change the change handling
    // last took (m_rawTextOf), without a copy, so that a key costs no copy of the whole text;
    // else the record's own.
    [[nodiscard]] const Text& RawText() const {
        return m_rawTextOf ? GetEditor(*m_rawTextOf).GetText() : m_state.RawText;
    }
    // Copies RawText into the record, for what reads the record itself (a save, the inspector).
    void SettleRawText() const;
    // RawText becomes the record's own again, before the editor it is the text of is written by
    // anything but input (the editing ends, the control brings that editor in line).
    void DetachRawText();
    void HandleText1GotFocus(std::int16_t index);
    void HandleText1LostFocus(std::int16_t index);
    void HandleText2GotFocus();
    void HandleText2LostFocus();
    // Editor key handling: bypass keys, the filter, KeyPress, then the direct change handling.
    // `typed` is the character the user typed when it has no 8-bit code (the key then travels
    // as 63, and nothing else is given here); it is judged in place of the code.
    void HandleEditorKeyPress(EditorId id, std::int16_t& keyAscii, TextView typed);
    // The keystroke filter's view of the control, and its judgement told to the host: the code to
    // use, or 0 after one ValidateError. A non-empty `typed` is judged as that character.
    [[nodiscard]] keystroke::KeyContext GetKeyContext() const;
    [[nodiscard]] std::int16_t JudgeTypedKey(std::int16_t key, TextView typed);

    // Writes RawText into `editor` without taking the write as input (SelText while editing).
    void BringInLine(TextEditor& editor);

    // Text assignment: the editor writes, from RawText while editing, else from DisplayText.
    void WriteEditorsWhileEditing();
    void WriteEditorsFromDisplayText();

    // Date mode, for a RawText of digits and date separators only: RawText becomes the no-date
    // value when the shown date is invalid, else, when it holds no "/", its unified form with
    // slashes after the second and fourth characters. Any other RawText is left as it is.
    void BringDateRawTextToSlashedForm();

    // The steps of DeliverKey (key_delivery.cpp).
    void DeliverKeyDown(EditorId id, std::int16_t& keyCode, std::int16_t& shift,
                        const EditorKeyMeaning& meaning);
    void RunEditorKey(EditorId id, const EditorKeyMeaning& meaning);
    void DeliverKeyPress(EditorId id, std::int16_t keyAscii, TextView typed, bool wordBack);
    // Its body, inline where the usual key is delivered (key_delivery.cpp only).
    void DeliverKeyPressInline(EditorId id, std::int16_t keyAscii, TextView typed, bool wordBack);

    // Key preview (clipboard_keys.cpp): the control sees every key of its editors before the
    // focused editor does. Sets `keyAscii` to 0 to drop the key before any editor sees it.
    void PreviewKeyDown(std::int16_t& keyCode, std::int16_t shift, const EditorKeyMeaning& meaning);
    void PreviewKeyPress(std::int16_t& keyAscii);

    // Persistence (persistence.cpp): a default of the table as a value (the ambient font read
    // from the container); the stored value of `id`'s key or its default on read; whether a
    // stored editor setting goes into `editor`; one step of the restore, the keys of its rows.
    [[nodiscard]] Variant ResolveDefault(const DefaultValue& value) const;
    [[nodiscard]] Variant ReadStored(const PropertyBag& bag, MemberId id) const;
    [[nodiscard]] bool Restores(RestoredEditors editors, const TextEditor& editor) const;
    void Restore(const PropertyBag& bag, RestoreStep step, const Locale& locale);

    // Layout (layout.cpp). Shows the editor of the container's mode and the kind of entry;
    // returns true when that is Text2.
    bool ApplyEditorVisibility();
    // After an InputType or Multiligne assignment: when the shown editor changed from
    // `shownBefore` while one of the editors has the focus, the container moves the focus to the
    // shown one (Container::MoveFocus), so that the keys go to the editor the user sees; the
    // focus-lost handling of the editor that had it runs first.
    void FocusShownEditor(EditorId shownBefore);
    // Moves each editor over the whole control; a move that fails is skipped.
    void LayOutEditors();

    // A conversion worked out for the text Text2 shows or is about to show.
    struct ShownConversion {
        Text shown;
        Conversion result;
    };
    // Converts the amount shown in Text2 (Currency mode): on success the tooltip of Text2 and
    // ConvertedValue take the result; a RuntimeError (6, 9) leaves both as they were.
    // `known` is a conversion already worked out for the text Text2 was given; it is used when
    // Text2 still shows that text.
    void ConvertShownAmount(const std::optional<ShownConversion>& known = {});
    // The conversion a Text assignment of `rawText` will make, worked out before anything is
    // stored: Overflow (6) refuses the assignment whole. nullopt when an index outside 0 to 15
    // (9) stops it; that error is the conversion's own, after the editors are written.
    [[nodiscard]] std::optional<ShownConversion> ConvertAssignedAmount(const Text& rawText);

    // Clipboard keys (clipboard_keys.cpp): the editor Ctrl+X/C/V act on.
    [[nodiscard]] EditorId ClipboardTarget() const;
    // Ctrl+V: the clipboard's text judged by the field's rules, then pasted as one change, or
    // refused with one ValidateError.
    void PasteInto(EditorId target, const editing::EditorSnapshot& snapshot,
                   TextView clipboardText);

    // Undo and redo (undo_redo.cpp). Every edit of the user (a typed key, a cut, a paste) is
    // written through ApplyUserEdit (key_delivery.cpp, beside the typed key), which records it;
    // `before` is the snapshot the edit was computed from.
    void ApplyUserEdit(EditorId id, const editing::EditorSnapshot& before,
                       const editing::Edit& edit, UserEdit kind);
    // Its body, inline where a typed key writes its edit (key_delivery.cpp only).
    void ApplyUserEditInline(EditorId id, const editing::EditorSnapshot& before,
                             const editing::Edit& edit, UserEdit kind);
    // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z in the key preview (which asks only for Ctrl keys): runs the
    // command and returns the control character the key produces next, or 0 for another key.
    [[nodiscard]] std::int16_t PreviewUndoKey(std::int16_t keyCode, std::int16_t shift);
    // Whether the user may change `id`'s text through undo and redo.
    [[nodiscard]] bool AcceptsUndo(EditorId id) const;

    Container& m_container;
    StateRecord m_state;
    std::array<std::unique_ptr<TextEditor>, 3> m_editors;
    // The editor that has the focus, as its focus notifications report it.
    std::optional<EditorId> m_focusedEditor;
    // The control character (24, 3, 22) that follows a clipboard key handled by the key preview;
    // it is consumed there so that the filter does not refuse it. 0 when none is expected.
    std::int16_t m_pendingClipboardChar = 0;
    // True while the control writes an editor to bring it in line with RawText: that write is
    // not input, even while editing.
    bool m_bringingInLine = false;
    // DisplayText is still to be formatted from RawText, with this locale (DeferDisplayText).
    mutable bool m_displayDeferred = false;
    Locale m_deferredLocale;
    UndoHistory m_undo;
    // The editor whose text RawText is (RawText), only while the user edits: set by the change
    // handling, cleared by every other write of RawText and when the editing ends.
    std::optional<EditorId> m_rawTextOf;

    // OutputFormat as the date kind writes dates with it, read once for each value it takes,
    // made at the first date shown so that an instance that shows none holds no room for it.
    std::unique_ptr<rt::DatePattern> m_outputPattern;
};

}  // namespace vornel
