// The rows of the published events.
#include "control/event_table.h"

#include <array>

namespace vornel {
namespace {

using T = PublishedType;

// Sets the by-reference flag in one place, so a parameter declared below cannot be left without
// it.
constexpr Parameter ByRef(TextView name, PublishedType type) {
    return {name, type, true};
}

// The rows hold spans into these arrays, not copies, so the arrays need static storage for kEvents
// to be constexpr. KeyDown and KeyUp share this one.
constexpr std::array<Parameter, 2> kKeyParameters{ByRef(u"KeyCode", T::kInteger),
                                                  ByRef(u"Shift", T::kInteger)};
// HandleEditorKeyPress raises KeyPress with one argument to match and reads it back; a handler
// that leaves 0 there stops DeliverKeyPress before the edit.
constexpr std::array<Parameter, 1> kKeyPressParameters{ByRef(u"KeyAscii", T::kInteger)};
// Shared by MouseDown, MouseMove and MouseUp, so a change here alters the signature of all three.
constexpr std::array<Parameter, 4> kMouseParameters{
    ByRef(u"Button", T::kInteger), ByRef(u"Shift", T::kInteger), ByRef(u"X", T::kSingle),
    ByRef(u"Y", T::kSingle)};
constexpr std::array<Parameter, 2> kStartDragParameters{ByRef(u"Data", T::kDataObject),
                                                        ByRef(u"AllowedEffects", T::kLong)};
constexpr std::array<Parameter, 2> kSetDataParameters{ByRef(u"Data", T::kDataObject),
                                                      ByRef(u"DataFormat", T::kInteger)};
constexpr std::array<Parameter, 2> kGiveFeedbackParameters{ByRef(u"Effect", T::kLong),
                                                           ByRef(u"DefaultCursors", T::kBoolean)};
// The first six entries match kDragDropParameters in the same order; State comes last.
constexpr std::array<Parameter, 7> kDragOverParameters{
    ByRef(u"Data", T::kDataObject), ByRef(u"Effect", T::kLong), ByRef(u"Button", T::kInteger),
    ByRef(u"Shift", T::kInteger),   ByRef(u"X", T::kSingle),    ByRef(u"Y", T::kSingle),
    ByRef(u"State", T::kInteger)};
constexpr std::array<Parameter, 6> kDragDropParameters{
    ByRef(u"Data", T::kDataObject), ByRef(u"Effect", T::kLong), ByRef(u"Button", T::kInteger),
    ByRef(u"Shift", T::kInteger),   ByRef(u"X", T::kSingle),    ByRef(u"Y", T::kSingle)};
constexpr std::array<Parameter, 1> kCompleteDragParameters{ByRef(u"Effect", T::kLong)};
constexpr std::array<Parameter, 1> kValidateErrorParameters{ByRef(u"ErrText", T::kString)};

// Takes the DISPID from the enumerator, so a row's two identifiers cannot disagree:
// EventId::KeyPress gives 4. An event counts as raised unless its row says otherwise.
constexpr EventRow Row(EventId id, TextView name, std::span<const Parameter> parameters,
                       TextView helpString, bool raised = true) {
    return {id, static_cast<std::int32_t>(id), name, parameters, helpString, raised};
}

constexpr bool kNeverRaised = false;

// Row order matters because GetEvent finds a row by its position. One row too many does not
// compile, while a missing one leaves a zeroed row at the end, which RowsAreInIdOrder rejects. An
// empty {} stands for no parameters or, in the ValidateError row, no description.
constexpr std::array<EventRow, kEventCount> kEvents{
    Row(EventId::Click, u"Click", {},
        u"Survient lorsque l'utilisateur enfonce puis relâche un bouton de la souris sur un "
        u"objet."),
    Row(EventId::DblClick, u"DblClick", {},
        u"Survient lorsque l'utilisateur enfonce puis relâche un bouton de la souris puis "
        u"l'enfonce et le relâche de nouveau sur un objet."),
    Row(EventId::KeyDown, u"KeyDown", kKeyParameters,
        u"Survient lorsque l'utilisateur enfonce une touche alors qu'un objet a le focus."),
    Row(EventId::KeyPress, u"KeyPress", kKeyPressParameters,
        u"Survient lorsque l'utilisateur enfonce puis relâche une touche ANSI."),
    Row(EventId::KeyUp, u"KeyUp", kKeyParameters,
        u"Survient lorsque l'utilisateur relâche une touche alors qu'un objet a le focus."),
    Row(EventId::MouseDown, u"MouseDown", kMouseParameters,
        u"Survient lorsque l'utilisateur enfonce le bouton de la souris alors qu'un objet a le "
        u"focus."),
    Row(EventId::MouseMove, u"MouseMove", kMouseParameters,
        u"Se déclenche lorsque l'utilisateur déplace la souris."),
    Row(EventId::MouseUp, u"MouseUp", kMouseParameters,
        u"Survient lorsque l'utilisateur relâche le bouton de la souris alors qu'un objet a le "
        u"focus."),
    Row(EventId::Change, u"Change", {},
        u"Survient lorsque le contenu d'un contrôle a été modifié."),
    Row(EventId::OLEStartDrag, u"OLEStartDrag", kStartDragParameters,
        u"Survient lorsqu'une opération de glisser-déplacer OLE est initialisée manuellement ou "
        u"automatiquement.",
        kNeverRaised),
    Row(EventId::OLESetData, u"OLESetData", kSetDataParameters,
        u"Survient au contrôle source d'une opération de glisser-déplacer OLE lorsque la cible "
        u"demande des données qui n'étaient pas fournies au DataObject durant l'événement "
        u"OLEDragStart.",
        kNeverRaised),
    Row(EventId::OLEGiveFeedback, u"OLEGiveFeedback", kGiveFeedbackParameters,
        u"Survient au contrôle source d'une opération de glisser-déplacer OLE lorsque le curseur "
        u"de la souris doit être modifié.",
        kNeverRaised),
    Row(EventId::OLEDragOver, u"OLEDragOver", kDragOverParameters,
        u"Survient lorsque la souris est déplacée sur le contrôle au cours d'une opération de "
        u"glisser-déplacer OLE, si sa propriété OLEDropMode est définie sur manuelle.",
        kNeverRaised),
    Row(EventId::OLEDragDrop, u"OLEDragDrop", kDragDropParameters,
        u"Survient lorsque des données sont lâchées sur un contrôle via une opération de "
        u"glisser-déplacer OLE, alors que OLEDropMode est défini sur manuel.",
        kNeverRaised),
    Row(EventId::OLECompleteDrag, u"OLECompleteDrag", kCompleteDragParameters,
        u"Survient au contrôle source d'une opération de glisser-déplacer OLE après la fin ou "
        u"l'annulation d'un glisser-déplacer manuel ou automatique.",
        kNeverRaised),
    Row(EventId::ValidateError, u"ValidateError", kValidateErrorParameters, {}),
};

constexpr bool RowsAreInIdOrder() {
    for (std::size_t i = 0; i < kEvents.size(); ++i) {
        // Index 0 must hold DISPID 1 and index 15 DISPID 16; if the last row were left out, index
        // 15 would hold 0 and the check would fail.
        if (kEvents[i].dispId != static_cast<std::int32_t>(i + 1)) {
            return false;
        }
    }
    return true;
}
// Evaluated while compiling, so a misplaced row stops the build instead of making GetEvent return
// another event.
static_assert(RowsAreInIdOrder(), "events are numbered from 1 in published order");

}  // namespace

// The span views the static table, so it stays valid for the life of the program.
std::span<const EventRow> Events() {
    return kEvents;
}

const EventRow& GetEvent(EventId id) {
    // DISPIDs start at 1 and indexes at 0, so Change, 9, is at index 8. The index is not checked:
    // id must be one of the enumerators.
    return kEvents[static_cast<std::size_t>(id) - 1];
}

// Returns the first row that matches; the pointer refers to the static table, so the caller must
// not free it.
const EventRow* FindEvent(TextView name) {
    for (const EventRow& row : kEvents) {
        if (IsSameName(row.name, name)) {
            return &row;
        }
    }
    return nullptr;
}

// Compares instead of indexing, so any number may be passed: 4 gives the KeyPress row, while 0, -1
// and 17 give null.
const EventRow* FindEvent(std::int32_t dispId) {
    for (const EventRow& row : kEvents) {
        if (row.dispId == dispId) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace vornel
