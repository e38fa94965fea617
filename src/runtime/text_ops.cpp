// Text operations with positions counted from 1.
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"

namespace vornel::rt {

// A start of 0 is no position; like Mid's, it raises Invalid procedure call (5). An empty
// `what` is found at `start` when `start` lies within the text.
std::size_t InStr(TextView text, TextView what, std::size_t start) {
    if (start == 0) {
        Raise(ErrorCode::kInvalidProcedureCall);
    }
    if (start > text.size()) {
        return 0;
    }
    const std::size_t found = text.find(what, start - 1);
    return found == TextView::npos ? 0 : found + 1;
}

TextView Left(TextView text, std::size_t length) {
    return text.substr(0, length);
}

// Start 0 raises Invalid procedure call (5): positions begin at 1.
TextView Mid(TextView text, std::size_t start) {
    return Mid(text, start, TextView::npos);
}

TextView Mid(TextView text, std::size_t start, std::size_t length) {
    if (start == 0) {
        Raise(ErrorCode::kInvalidProcedureCall);
    }
    if (start > text.size()) {
        return {};
    }
    return text.substr(start - 1, length);
}

TextView Trim(TextView text) {
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == TextView::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

TextView RTrim(TextView text) {
    const std::size_t last = text.find_last_not_of(u' ');
    return last == TextView::npos ? TextView{} : text.substr(0, last + 1);
}

Text String(std::size_t count, char16_t c) {
    return Text(count, c);
}

}  // namespace vornel::rt
