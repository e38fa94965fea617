/*
 * Builds the benchmark texts once each, on the first call for a pool, and hands out references
 * that last as long as the program. Each pool seeds its own Draw and passes it by reference
 * through the helpers, which compose ASCII first and widen it afterwards. A text therefore depends
 * on all draws before it: adding, removing or reordering one changes the rest of that pool, and
 * benchmark figures stop being comparable with earlier runs.
 */
#include "pools.h"

#include <array>
#include <cstdint>
#include <random>

namespace vornel::bench {
namespace {

// Draws from one fixed sequence: std::mt19937's output is the same everywhere (its
// distributions are not, so they are not used).
class Draw {
public:
    explicit Draw(std::uint32_t seed) : m_engine(seed) {}
    // 0 to n - 1.
    int Below(int n) { return static_cast<int>(m_engine() % static_cast<std::uint32_t>(n)); }
    // Both ends are included: Between(70, 99) is 70 + Below(30). high must not be less than low,
    // as Below(0) would divide by zero.
    int Between(int low, int high) { return low + Below(high - low + 1); }

private:
    std::mt19937 m_engine;
};

Text Widen(const std::string& ascii) {
    return Text(ascii.begin(), ascii.end());
}

std::string Digits(Draw& draw, int count, bool leadingNonZero) {
    std::string digits;
    for (int i = 0; i < count; ++i) {
        // A lone digit may be 0, but a longer run starts at 1 or more, so three digits give 100 to
        // 999.
        const int low = i == 0 && leadingNonZero && count > 1 ? 1 : 0;
        digits += static_cast<char>('0' + draw.Between(low, 9));
    }
    return digits;
}

// Draws whole numbers until one fits. The longest is sign, nine digits, point and four decimals,
// 15 characters, so a limit of 15 rejects nothing while 10 does; a limit below 1 would never
// return.
std::string Number(Draw& draw, int maxLength) {
    for (;;) {
        std::string number = draw.Below(8) == 0 ? "-" : "";
        number += Digits(draw, draw.Between(1, 9), true);
        if (const int decimals = draw.Below(5); decimals > 0) {
            number += '.' + Digits(draw, decimals, false);
        }
        if (static_cast<int>(number.size()) <= maxLength) {
            return number;
        }
    }
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::string TwoDigits(int value) {
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// One date shape: how day and month are written, the separator ("" for bare digits), the year's
// digit count and a leading sign.
struct DateShape {
    bool padded;  // two digits of day and month
    std::string separator;
    int yearDigits;
    std::string sign;
};

constexpr int kTypedShapes = 4;  // the first shapes hold digits and "/" only
const DateShape kDateShapes[] = {
    {true, "/", 4, ""}, {false, "/", 2, ""}, {true, "", 2, ""},  {true, "", 4, ""},
    {true, "/", 2, ""}, {true, ".", 4, ""},  {true, "-", 2, ""}, {false, ".", 2, ""},
    {true, "", 2, "+"}, {true, "-", 4, "-"},
};

DateInput Date(Draw& draw, const DateShape& shape) {
    const bool fullYear = shape.yearDigits == 4;
    int year = 0;
    int written = 0;
    if (fullYear) {
        year = written = draw.Between(1900, 2099);
    } else {
        written = draw.Below(2) == 0 ? draw.Between(0, 29) : draw.Between(70, 99);
        // The full year is needed even when two digits are written, since the length of February
        // depends on it.
        year = written < 30 ? 2000 + written : 1900 + written;
    }
    const int month = draw.Between(1, 12);
    const int last = DaysInMonth(year, month);
    // A 30-day month can give day 31, and February 2023 gives 29 to 31; a 31-day month has no day
    // to overshoot, so it takes a valid one.
    const int day =
        draw.Below(8) == 0 && last < 31 ? draw.Between(last + 1, 31) : draw.Between(1, last);
    const auto part = [&shape](int value) {
        return shape.padded ? TwoDigits(value) : std::to_string(value);
    };
    const std::string yearText = fullYear ? std::to_string(year) : TwoDigits(written);
    DateInput input;
    // With the last shape, 5 March 1987 becomes "-05-03-1987" and its format "-%d-%m-%Y".
    input.ascii =
        shape.sign + part(day) + shape.separator + part(month) + shape.separator + yearText;
    // A leading sign is dropped and the other separators read as "/"; strptime is given the
    // shape's own format instead.
    input.cFormat =
        shape.sign + "%d" + shape.separator + "%m" + shape.separator + (fullYear ? "%Y" : "%y");
    input.text = Widen(input.ascii);
    return input;
}

std::string Word(Draw& draw) {
    std::string word;
    const int length = draw.Between(1, 10);
    for (int i = 0; i < length; ++i) {
        const int pick = draw.Below(28);
        word += pick < 26 ? static_cast<char>('a' + pick) : pick == 26 ? ' ' : 'E';
    }
    return word;
}

}  // namespace

const std::vector<PoolText>& NumberPool() {
    static const std::vector<PoolText> pool = [] {
        Draw draw(11);
        std::vector<PoolText> numbers;
        for (std::size_t i = 0; i < kPoolSize; ++i) {
            std::string number = Number(draw, 15);
            // Braced initializers run left to right, so the text is widened before the string is
            // moved from.
            numbers.push_back({Widen(number), std::move(number)});
        }
        return numbers;
    }();
    return pool;
}

const std::vector<DateInput>& DatePool() {
    static const std::vector<DateInput> pool = [] {
        Draw draw(12);
        std::vector<DateInput> dates;
        for (std::size_t i = 0; i < kPoolSize; ++i) {
            dates.push_back(Date(draw, kDateShapes[i % std::size(kDateShapes)]));
        }
        return dates;
    }();
    return pool;
}

const std::vector<Text>& TypedPool(int inputType) {
    static const std::array<std::vector<Text>, 4> pools = [] {
        Draw draw(13);
        std::array<std::vector<Text>, 4> typed;
        for (std::size_t i = 0; i < kPoolSize; ++i) {
            typed[0].push_back(Widen(Word(draw)));
            typed[1].push_back(Widen(Number(draw, 10)));
            typed[2].push_back(Date(draw, kDateShapes[i % kTypedShapes]).text);
            // Amounts: whole units, or units and cents.
            std::string amount = Digits(draw, draw.Between(1, 7), true);
            // Seven digits, a point and two cents make ten characters at most.
            if (draw.Below(2) == 0) {
                amount += '.' + Digits(draw, 2, false);
            }
            typed[3].push_back(Widen(amount));
        }
        return typed;
    }();
    // at() throws for a type outside 0 to 3; a negative one turns into a huge index and throws
    // too.
    return pools.at(static_cast<std::size_t>(inputType));
}

}  // namespace vornel::bench
