// The file formats: JSON text against an independent writer, CSV reading
// with its limits, headers and their keys, dialects, the records read in
// blocks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <istream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "formats/block_pipeline.h"
#include "formats/byte_reader.h"
#include "formats/csv_field.h"
#include "formats/csv_reader.h"
#include "formats/dialect.h"
#include "formats/header.h"
#include "formats/input_error.h"
#include "formats/json_text.h"
#include "tests/faulty_streams.h"

using namespace shipmark::formats;

namespace {

std::vector<std::string> read_all(std::string_view text, char delimiter, std::size_t limit,
                                  std::vector<std::string>* errors = nullptr,
                                  OverLimit over_limit = OverLimit::skip_record) {
    StringSource source(text);
    CsvReader<StringSource> reader(source, delimiter, limit, over_limit);
    std::vector<std::string> records, fields;
    std::string error;
    while (reader.next(fields, error)) {
        std::string joined;
        for (const auto& field : fields) joined += "[" + field + "]";
        records.push_back(joined);
        if (errors) errors->push_back(error);
    }
    return records;
}

}  // namespace

// Strings with any bytes, written as JSON, against nlohmann's writer (which
// replaces what is not UTF-8 the same way): the same bytes, and valid JSON.
TEST(JsonText, StringsAsAnIndependentWriterWritesThem) {
    std::mt19937_64 rng(2026);
    const std::string pieces[] = {"a", "\"", "\\", "\n", "\t", "\x01", "\x7F", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x9A\xA2",
                                  "\xC3", "\xE2\x82", "\xF0\x9F\x9A", "\xFF", "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                  "\xE0\x80\x80", " ", "\xE9", "Caf"};
    for (int i = 0; i < 100000; ++i) {
        std::string text;
        const int n = static_cast<int>(rng() % 8);
        for (int k = 0; k < n; ++k) {
            if (rng() % 4 == 0)
                text += static_cast<char>(rng() % 256);
            else
                text += pieces[rng() % std::size(pieces)];
        }
        const std::string expected = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        ASSERT_EQ(json_quoted(text), expected) << nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
        bool strict_dump_works = true;
        try {
            (void)nlohmann::json(text).dump();  // refuses what is not UTF-8
        } catch (const nlohmann::json::type_error&) {
            strict_dump_works = false;
        }
        ASSERT_EQ(is_utf8(text), strict_dump_works) << expected;
        ASSERT_TRUE(is_utf8(utf8_with_replacements(text)));
        ASSERT_EQ(json_quoted(utf8_with_replacements(text)), expected);
    }
}

TEST(JsonText, ExcerptsAndLines) {
    EXPECT_EQ(json_quoted_excerpt(std::string(80, 'x')), "\"" + std::string(80, 'x') + "\"");
    EXPECT_EQ(json_quoted_excerpt(std::string(81, 'x')), "\"" + std::string(60, 'x') + "\"... (81 bytes)");
    EXPECT_EQ(error_json_line("Floating point overflow."), "{\"error\":\"Floating point overflow.\"}");
}

// Keys are distinct whatever the names: repeated ones numbered, names that
// differ only in bytes a JSON reader cannot get back made distinct too.
TEST(Header, JsonKeysAreDistinct) {
    struct Case {
        std::vector<std::string> header;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {{"a", "b"}, {"a", "b"}},
        {{"a", "a", "a"}, {"a", "a_2", "a_3"}},
        {{"a", "a", "a_2"}, {"a", "a_3", "a_2"}},
        {{"", "", ""}, {"", "_2", "_3"}},
        {{"Caf\xE9", "Caf\xE8"}, {"Caf\xEF\xBF\xBD", "Caf\xEF\xBF\xBD_2"}},
    };
    for (const auto& c : cases) EXPECT_EQ(json_keys(c.header), c.keys);
    // Many repeated names: every key distinct (and numbered in one pass).
    const std::vector<std::string> empties(40000, "");
    const auto keys = json_keys(empties);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), empties.size());
    EXPECT_EQ(keys.back(), "_40000");
}

TEST(Header, DelimiterFromTheFirstRecord) {
    struct Case {
        const char* text;
        char delimiter;
    };
    const Case cases[] = {
        {"name,hull,speed1\n", ','},
        {"name;hull;speed1;speed2\n1,5;2;3;4\n", ';'},
        {"hull\tspeed1\tguns\n", '\t'},
        {"\"a;b\",hull,guns\n", ','},
        {"\"hull\nspeed1\";guns;caliber\n", ';'},  // a quoted name with a line break
        {"just one name\n", ','},
        {"", ','},
    };
    for (const auto& c : cases) EXPECT_EQ(detect_delimiter(c.text), c.delimiter) << c.text;
}

// One reader, one set of quoting rules: a quote inside a plain field is a
// character of it, in a header as in any record.
TEST(CsvReader, AQuoteInsideAPlainFieldIsText) {
    EXPECT_EQ(read_all("name,length 12\",hull\nv,3,900\n", ',', 100),
              (std::vector<std::string>{"[name][length 12\"][hull]", "[v][3][900]"}));
    EXPECT_EQ(read_all("\"a,\"\"b\",c\r\nd,\"e\nf\"\n", ',', 100),
              (std::vector<std::string>{"[a,\"b][c]", "[d][e\nf]"}));
}

// The limit counts a record without its line end, LF or CRLF alike.
TEST(CsvReader, TheLimitCountsNoLineEnd) {
    for (const char* end : {"\n", "\r\n"}) {
        std::vector<std::string> errors;
        read_all(std::string("abcd,ef") + end + "ab,cdefgh" + end + "x" + end, ',', 7, &errors);
        ASSERT_EQ(errors.size(), 3u);
        EXPECT_EQ(errors[0], "") << "exactly the limit";
        EXPECT_NE(errors[1], "") << "one byte over";
        EXPECT_EQ(errors[2], "") << "the reading goes on";
    }
}

// A too long record stops the reading at once where asked (a header: its
// end is never looked for), and nothing of it is kept.
TEST(CsvReader, StoppingAtTheLimit) {
    const std::string endless(100000, 'x');
    StringSource source(endless);
    CsvReader<StringSource> reader(source, ',', 100, OverLimit::stop);
    std::vector<std::string> fields;
    std::string error;
    ASSERT_TRUE(reader.next(fields, error));
    EXPECT_TRUE(reader.stopped());
    EXPECT_NE(error, "");
    EXPECT_TRUE(fields.empty()) << "nothing of it kept";
    EXPECT_FALSE(reader.next(fields, error));
}

TEST(Dialect, PairingsAndNames) {
    EXPECT_EQ(delimiter_for_separator(','), ';');
    EXPECT_EQ(delimiter_for_separator('.'), ',');
    EXPECT_EQ(separator_for_delimiter(';'), ',');
    EXPECT_EQ(separator_for_delimiter('\t'), '.');
    EXPECT_EQ(delimiter_named("tab"), '\t');
    EXPECT_EQ(delimiter_named("|"), '|');
    EXPECT_EQ(delimiter_named("\""), std::nullopt);
    EXPECT_EQ(delimiter_named("ab"), std::nullopt);
    EXPECT_EQ(delimiter_name('|'), "\"|\"");
    // Number texts hold digits, "-", the separator and exponent letters.
    EXPECT_TRUE(number_texts_can_hold('-', '.'));
    EXPECT_TRUE(number_texts_can_hold('.', '.'));
    EXPECT_FALSE(number_texts_can_hold(',', '.'));
    EXPECT_FALSE(number_texts_can_hold('|', ','));
}

TEST(CsvField, QuotedWhereNeeded) {
    std::string out;
    append_csv_field(out, "plain", ',');
    append_csv_field(out, "a,b", ',');
    append_csv_field(out, "say \"hi\"", ';');
    append_csv_field(out, "-5", '-');
    EXPECT_EQ(out, "plain\"a,b\"\"say \"\"hi\"\"\"\"-5\"");
}

// Blocks hold at most their records and about their bytes; the reading ends
// where go_on stops it or past the last row it may take; a read failure
// once a block holds records comes at the next call, after that block.
TEST(BlockReader, BlocksWithinTheLimitsAndAFailureAfterTheRecordsBeforeIt) {
    // Five records of ten bytes each as a block counts them (two fields of
    // four bytes, each with its delimiter or line break).
    const std::string input = "row1,xxxx\nrow2,xxxx\nrow3,xxxx\nrow4,xxxx\nrow5,xxxx\n";
    const auto limits = [](std::size_t records, std::size_t bytes, std::size_t max_rows) {
        BlockLimits limits;
        limits.records = records;
        limits.bytes = bytes;
        limits.max_rows = max_rows;
        return limits;
    };
    constexpr std::size_t kAll = std::string::npos;
    struct Case {
        const char* what;
        BlockLimits limits;
        long long stop_at;       // the row go_on refuses (0: none)
        std::size_t fail_after;  // the bytes the input gives before it fails
        std::vector<std::size_t> blocks;  // each block's records, in order
        bool stopped, too_many, fails;
    };
    const Case cases[] = {
        {"records a block", limits(2, 1000, kAll), 0, kAll, {2, 2, 1}, false, false, false},
        {"bytes a block: the record that reaches them is the last", limits(100, 15, kAll), 0, kAll, {2, 2, 1}, false, false, false},
        {"rows in all", limits(100, 1000, 3), 0, kAll, {3}, false, true, false},
        {"all rows allowed", limits(100, 1000, 5), 0, kAll, {5}, false, false, false},
        {"stopped", limits(2, 1000, kAll), 4, kAll, {2, 1}, true, false, false},
        {"a failure in the fourth record", limits(100, 1000, kAll), 0, 35, {3}, false, false, true},
        {"a failure at a block's first record", limits(3, 1000, kAll), 0, 35, {3}, false, false, true},
        {"a failure before any record", limits(100, 1000, kAll), 0, 5, {}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FailingInput failing(input, c.fail_after);
        std::istream in(&failing);
        ByteReader bytes(in, "the input");
        CsvReader<ByteReader> rows(bytes, ',', 1000);
        BlockReader reader(rows, [&](long long row) { return row != c.stop_at; }, c.limits);
        std::vector<std::size_t> blocks;
        long long next_row = 1;
        bool failed = false;
        for (;;) {
            Block block;
            try {
                if (!reader.read_block(block)) break;
            } catch (const InputError&) {
                failed = true;
                break;
            }
            EXPECT_EQ(block.first_row, next_row);
            EXPECT_EQ(block.records.front().line, next_row);
            next_row += static_cast<long long>(block.records.size());
            blocks.push_back(block.records.size());
        }
        EXPECT_EQ(blocks, c.blocks);
        EXPECT_EQ(reader.stopped(), c.stopped);
        EXPECT_EQ(reader.too_many(), c.too_many);
        EXPECT_EQ(failed, c.fails);
    }
}
