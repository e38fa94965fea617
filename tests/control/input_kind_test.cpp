// The kind of entry at its published edge: every integer is kept as it is, and only 0 to 3 are
// kinds; a value that differs from one of them in its upper bits is not taken for it.
#include "control/input_kind.h"

#include <gtest/gtest.h>
#include <limits>

namespace vornel {
namespace {

TEST(InputKind, ValuesOutsideTheKindsBehaveAsPlainText) {
    const KindBehaviour& other = kKindBehaviours.back();
    for (const std::int32_t value : {-1, 4, 7, 65536 + 1, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(value);
        const InputKind kind = KindFromPublished(value);
        EXPECT_EQ(ToPublished(kind), value);
        EXPECT_EQ(&BehaviourOf(kind), &other);
    }
    EXPECT_EQ(other.keys, KeyRule::kAny);
    EXPECT_EQ(other.display, DisplayRule::kAsTyped);
    EXPECT_FALSE(other.multiLine);
}

}  // namespace
}  // namespace vornel
