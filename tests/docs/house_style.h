// The docs.filter test's header: the ways the house style documents a declaration, and the
// declarations it leaves without a comment, which the check must name.
#pragma once

namespace fixture {

// A documented class.
class Documented {
public:
    // A getter and its setter, under one comment.
    [[nodiscard]] int GetValue() const;
    void SetValue(int value);
    ~Documented();
    Documented(const Documented&) = delete;

    // A comment that opens a paragraph documents each declaration up to the blank line.
    void First();
    void Second();

    void Undocumented();
    // A comment within a paragraph documents its own declaration, and no other.
    void Mine();
    void NotMine();
    int field = 0;  // a trailing comment documents its member

    int Body() {
        // A comment inside a body documents nothing.
        return field;
    }

signals:
    // Property notifications.
    void firstChanged();
    void secondChanged();
};

class UndocumentedClass {
public:
    // Its member is documented, the class is not.
    void Run();
};

}  // namespace fixture
