// Automation commands: members by name (get, let, set, call, dispid) or by DISPID (invoke).
#include "library/dispatch.h"
#include "runtime/runtime_error.h"
#include "vornel-host/host.h"
#include "vornel-host/printer.h"
#include "vornel-host/values.h"

namespace vornel::host {
namespace {

// Looks a member up by name for the commands that take one. Raise must not return: the last line
// dereferences the pointer, which is null for an unknown name.
[[nodiscard]] const MemberRow& FindOrRaise(TextView name) {
    const MemberRow* member = FindMember(name);
    if (member == nullptr) {
        Raise(ErrorCode::kNotSupported);
    }
    return *member;
}

// Case does not matter, so `GET` and `get` are the same. Any other word gives nullopt, which lets
// RunInvoke name the word in its message.
[[nodiscard]] std::optional<Access> ParseAccess(std::string_view word) {
    if (EqualsIgnoringCase(word, "get")) {
        return Access::kGet;
    }
    if (EqualsIgnoringCase(word, "let")) {
        return Access::kLet;
    }
    if (EqualsIgnoringCase(word, "set")) {
        return Access::kSet;
    }
    if (EqualsIgnoringCase(word, "call")) {
        return Access::kCall;
    }
    return std::nullopt;
}

}  // namespace

// The whole line is read before the control is touched, so trailing text stops the command without
// any effect. The name is looked up only once there is a current instance; without one, an unknown
// name raises nothing.
void Host::RunGet(LineLexer& lexer) {
    const std::optional<Text> name = lexer.ReadName("a property name");
    if (!name || !lexer.ExpectEnd()) {
        return;
    }
    if (StageInstance* instance = RequireCurrent()) {
        PrintResult(library::Invoke(instance->GetControl(), FindOrRaise(*name), Access::kGet, {},
                                    GetLocale()));
    }
}

void Host::RunLet(LineLexer& lexer) {
    RunAssignment(lexer, Access::kLet);
}

void Host::RunSet(LineLexer& lexer) {
    RunAssignment(lexer, Access::kSet);
}

// Shared by let and set, which differ only in the access passed on to Invoke.
void Host::RunAssignment(LineLexer& lexer, Access access) {
    const std::optional<Text> name = lexer.ReadName("a property name");
    const std::optional<Variant> value = ReadValue(lexer);
    if (!value || !lexer.ExpectEnd()) {
        return;
    }
    // The value goes in as an argument list of one, a span over the local variant, which outlives
    // the call. Nothing is printed on success.
    if (StageInstance* instance = RequireCurrent()) {
        (void)library::Invoke(instance->GetControl(), FindOrRaise(*name), access,
                              std::span(&*value, 1), GetLocale());
    }
}

void Host::RunCall(LineLexer& lexer) {
    const std::optional<Text> name = lexer.ReadName("a method name");
    if (!name) {
        return;
    }
    const std::optional<std::vector<Variant>> args = ReadValues(lexer);
    if (!args) {
        return;
    }
    if (StageInstance* instance = RequireCurrent()) {
        const Variant result = library::Invoke(instance->GetControl(), FindOrRaise(*name),
                                               Access::kCall, *args, GetLocale());
        // An empty result prints no line, unlike in RunGet, where an empty property value is still
        // a result to show.
        if (!result.IsEmpty()) {
            PrintResult(result);
        }
    }
}

void Host::RunDispId(LineLexer& lexer) {
    const std::optional<Text> name = lexer.ReadName("a member name");
    if (!name || !lexer.ExpectEnd()) {
        return;
    }
    // The published description answers without an instance.
    const MemberRow& member = FindOrRaise(*name);
    // The name is printed from the member's row, not as it was typed.
    Print("dispid " + TextToUtf8(member.name) + " = " + FormatHex32(member.dispId));
}

// Combines a DISPID with an access word chosen by the script. Whether the member supports that
// access is not checked here; the pair goes to Invoke as given.
void Host::RunInvoke(LineLexer& lexer) {
    const std::optional<std::int32_t> dispId = ReadDispId(lexer);
    const std::optional<std::string> accessWord = lexer.ReadWord("get, let, set or call");
    if (!accessWord) {
        return;
    }
    const std::optional<Access> access = ParseAccess(*accessWord);
    if (!access) {
        lexer.Fail("expected get, let, set or call, not " + *accessWord);
        return;
    }
    const std::optional<std::vector<Variant>> args = ReadValues(lexer);
    if (!args) {
        return;
    }
    StageInstance* instance = RequireCurrent();
    if (instance == nullptr) {
        return;
    }
    // An unknown DISPID raises the same error as an unknown name does in FindOrRaise, and again
    // only when there is a current instance.
    const MemberRow* member = FindMember(*dispId);
    if (member == nullptr) {
        Raise(ErrorCode::kNotSupported);
    }
    const Variant result =
        library::Invoke(instance->GetControl(), *member, *access, *args, GetLocale());
    // The same printing rules as the commands by name: a get prints even an empty value, a call
    // only a non-empty one, and let and set print nothing.
    if (*access == Access::kGet || (*access == Access::kCall && !result.IsEmpty())) {
        PrintResult(result);
    }
}

}  // namespace vornel::host
