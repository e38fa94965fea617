// The stateless procedures beside the standard library's conversions: FormatNumeric against
// std::from_chars + std::to_chars and against snprintf, ParseDecimal and Val against
// std::from_chars, NormalizeDate against the C library's strptime + mktime + strftime, and
// ConvertCurrency against one std::to_chars. bench/run prints the ratios.
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "currency/convert_currency.h"
#include "format/devav_modules.h"
#include "runtime/runtime.h"

namespace {

using namespace vornel;

struct NumberCase {
    TextView text;
    std::string_view ascii;
    TextView formatted;       // FormatNumeric(text, False, 9, 2): halves away from zero
    std::string_view cFixed;  // to_chars and printf round the binary value, ties to even
};
constexpr NumberCase kNumbers[] = {
    {u"1234.5", "1234.5", u"1234.50", "1234.50"},
    {u"123456789.125", "123456789.125", u"123456789.13", "123456789.12"},
};

// ---- FormatNumeric ---------------------------------------------------------------------------

void BM_FormatNumeric(benchmark::State& state) {
    const NumberCase& c = kNumbers[state.range(0)];
    if (DeVavModules::FormatNumeric(c.text, false, 9, 2, Locale{}) != c.formatted) {
        state.SkipWithError("FormatNumeric gives a wrong result");
        return;
    }
    for (auto _ : state) {
        Text shown = DeVavModules::FormatNumeric(c.text, false, 9, 2, Locale{});
        benchmark::DoNotOptimize(shown);
    }
}

// The same into a text that keeps its capacity, as the control's change handling can use it.
void BM_FormatNumericInto(benchmark::State& state) {
    const NumberCase& c = kNumbers[state.range(0)];
    Text shown;
    DeVavModules::FormatNumericInto(shown, c.text, false, 9, 2, Locale{});
    if (shown != c.formatted) {
        state.SkipWithError("FormatNumericInto gives a wrong result");
        return;
    }
    for (auto _ : state) {
        DeVavModules::FormatNumericInto(shown, c.text, false, 9, 2, Locale{});
        benchmark::DoNotOptimize(shown);
    }
}

// The obvious alternative: read with from_chars, write two fixed decimals with to_chars into a
// new string. It rounds the binary value, ties to even, so 123456789.125 gives ".12" where
// FormatNumeric gives ".13": the comparison is of cost, not of result.
std::string FromToChars(std::string_view text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, end.ptr);
}

void BM_FromCharsToChars(benchmark::State& state) {
    const NumberCase& c = kNumbers[state.range(0)];
    if (FromToChars(c.ascii) != c.cFixed) {
        state.SkipWithError("from_chars + to_chars gives another result");
        return;
    }
    for (auto _ : state) {
        std::string shown = FromToChars(c.ascii);
        benchmark::DoNotOptimize(shown);
    }
}

std::string Snprintf(std::string_view text) {
    const double value = std::strtod(std::string(text).c_str(), nullptr);
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return std::string(buffer, static_cast<std::size_t>(n));
}

void BM_Snprintf(benchmark::State& state) {
    const NumberCase& c = kNumbers[state.range(0)];
    if (Snprintf(c.ascii) != c.cFixed) {
        state.SkipWithError("snprintf gives another result");
        return;
    }
    for (auto _ : state) {
        std::string shown = Snprintf(c.ascii);
        benchmark::DoNotOptimize(shown);
    }
}

BENCHMARK(BM_FormatNumeric)->Arg(0)->Arg(1);
BENCHMARK(BM_FormatNumericInto)->Arg(0)->Arg(1);
BENCHMARK(BM_FromCharsToChars)->Arg(0)->Arg(1);
BENCHMARK(BM_Snprintf)->Arg(0)->Arg(1);

// ---- ParseDecimal and Val --------------------------------------------------------------------

constexpr double kParsed[] = {1234.5, 123456789.125};

void BM_ParseDecimal(benchmark::State& state) {
    const NumberCase& c = kNumbers[state.range(0)];
    if (DeVavModules::ParseDecimal(c.text) != kParsed[state.range(0)]) {
        state.SkipWithError("ParseDecimal gives a wrong result");
        return;
    }
    for (auto _ : state) {
        double value = DeVavModules::ParseDecimal(c.text);
        benchmark::DoNotOptimize(value);
    }
}

void BM_Val(benchmark::State& state) {
    const NumberCase& c = kNumbers[state.range(0)];
    if (rt::Val(c.text) != kParsed[state.range(0)]) {
        state.SkipWithError("Val gives a wrong result");
        return;
    }
    for (auto _ : state) {
        double value = rt::Val(c.text);
        benchmark::DoNotOptimize(value);
    }
}

void BM_FromChars(benchmark::State& state) {
    const NumberCase& c = kNumbers[state.range(0)];
    const auto read = [&c] {
        double value = 0;
        std::from_chars(c.ascii.data(), c.ascii.data() + c.ascii.size(), value);
        return value;
    };
    if (read() != kParsed[state.range(0)]) {
        state.SkipWithError("from_chars gives another result");
        return;
    }
    for (auto _ : state) {
        double value = read();
        benchmark::DoNotOptimize(value);
    }
}

BENCHMARK(BM_ParseDecimal)->Arg(0)->Arg(1);
BENCHMARK(BM_Val)->Arg(0)->Arg(1);
BENCHMARK(BM_FromChars)->Arg(0)->Arg(1);

// ---- NormalizeDate ---------------------------------------------------------------------------

// Argument 0: TZ=UTC; 1: TZ unset (the C library then reads the system's zone file).
void SetZone(benchmark::State& state) {
    if (state.range(0) == 0) {
        setenv("TZ", "UTC", 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

void BM_NormalizeDate(benchmark::State& state) {
    SetZone(state);
    Text pattern = u"dd/mm/yyyy";
    if (DeVavModules::NormalizeDate(u"251203", pattern) != u"25/12/2003") {
        state.SkipWithError("NormalizeDate gives a wrong result");
        return;
    }
    for (auto _ : state) {
        Text shown = DeVavModules::NormalizeDate(u"251203", pattern);
        benchmark::DoNotOptimize(shown);
    }
}

// The C library's round trip of the same date: read it, normalise it through mktime (which
// validates and fills the weekday), write it with a four-digit year.
std::string CRoundTrip(const char* text) {
    std::tm tm{};
    if (strptime(text, "%d%m%y", &tm) == nullptr) {
        return {};
    }
    tm.tm_isdst = -1;
    if (std::mktime(&tm) == -1) {
        return {};
    }
    char buffer[32];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%d/%m/%Y", &tm);
    return std::string(buffer, n);
}

void BM_StrptimeMktimeStrftime(benchmark::State& state) {
    SetZone(state);
    if (CRoundTrip("251203") != "25/12/2003") {
        state.SkipWithError("the C round trip gives another result");
        return;
    }
    for (auto _ : state) {
        std::string shown = CRoundTrip("251203");
        benchmark::DoNotOptimize(shown);
    }
}

BENCHMARK(BM_NormalizeDate)->Arg(0)->Arg(1);
BENCHMARK(BM_StrptimeMktimeStrftime)->Arg(0)->Arg(1);

// ---- ConvertCurrency -------------------------------------------------------------------------

void BM_ConvertCurrency(benchmark::State& state) {
    RateTable rates;
    CodeTable codes;
    for (std::int32_t i = 0; i < std::int32_t{kCurrencyCount}; ++i) {
        codes(i) = kCurrencies[static_cast<std::size_t>(i)].code;
        rates(i) = kCurrencies[static_cast<std::size_t>(i)].defaultRate;
    }
    const Currency amount = Currency::FromTenThousandths(std::int64_t{100} * 10000);
    const Conversion first = ConvertCurrency(amount, 7, 0, rates, codes, Locale{});
    if (first.value != Currency::FromTenThousandths(152400) ||
        first.toolTip != u"15.24 EUR/-0.03") {
        state.SkipWithError("ConvertCurrency gives a wrong result");
        return;
    }
    for (auto _ : state) {
        Conversion result = ConvertCurrency(amount, 7, 0, rates, codes, Locale{});
        benchmark::DoNotOptimize(result);
    }
}

void BM_ToChars(benchmark::State& state) {
    double value = 15.24;
    char buffer[32];
    const auto once = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (std::string_view(buffer, once.ptr) != "15.24") {
        state.SkipWithError("to_chars gives another result");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value);
        benchmark::DoNotOptimize(end.ptr);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_ConvertCurrency);
BENCHMARK(BM_ToChars);

}  // namespace
