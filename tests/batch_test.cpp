/*
 * Drives the batch end to end in memory: CSV text goes in through a string stream, and the exit
 * status, the rated rows and the messages come back to be compared whole, so a changed byte in a
 * message fails a test as surely as a wrong mark. Status 0 means that each row was rated (warnings
 * allowed), 1 that some row was left out, 2 that the header stopped the run before any output. The
 * expected texts are joined from the shared column lists and one sample ship, so a new column or
 * changed formula is mended there first, then in the few rows spelled out in the tests.
 */
#include "cli/batch/batch.h"

#include "tests/cli_test_support.h"

namespace {

// Sets just the format and the decimal separator and leaves the other options at their defaults; a
// test that needs another option, such as a raised record limit, has to call run_batch itself.
Outcome batch(const std::string& csv, shipmark::OutputFormat format = shipmark::OutputFormat::csv,
              std::optional<char> sep = std::nullopt) {
    std::istringstream in(csv);
    std::ostringstream out, err;
    shipmark::BatchOptions options;
    options.format = format;
    options.decimal_separator = sep;
    const int status = shipmark::run_batch(in, out, err, options);
    return {status, out.str(), err.str()};
}

// The ten columns a header must hold, in the order the sample ship's values follow. Some tests cut
// the first name off by position (substr(4) or substr(5)), so "hull" has to stay first.
const std::string kInputs = "hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber";
// The seventeen columns added after the input's own: nine percentages, the caliber factor, six
// marks and the total.
const std::string kOutputs =
    "hull_pct,speed1_pct,speed2_pct,manoeuvrability_pct,hold_pct,crew_min_pct,crew_opt_pct,crew_max_pct,guns_pct,"
    "caliber_factor,speed_mark,manoeuvrability_mark,hull_mark,hold_mark,crew_mark,guns_mark,total";
const std::string kShipInputs = "900,14,5,20,500,7,66,100,50,24";
// The last value is the sum of the six marks before it: 2.6 + 0.26 + 0.78 + 0.47 + 2.47 + 25 =
// 31.58.
const std::string kShipOutputs = "2.6,55.9,43.3,8.96,4.73,100,100,8.24,50,100,2.6,0.26,0.78,0.47,2.47,25,31.58";

}  // namespace

TEST(Batch, RatesEachRowAsTheFormWould) {
    // "name" is no input of the rating: such a column is carried through unchanged, ahead of the
    // added ones.
    const Outcome run = batch("name," + kInputs + "\nVictory," + kShipInputs + "\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "name," + kInputs + "," + kOutputs + "\nVictory," + kShipInputs + "," + kShipOutputs + "\n");
}

TEST(Batch, QuotedFieldsPassThroughAndAreQuotedAgain) {
    // The input's lines end in CR LF and the output's in LF alone, while the line break inside the
    // quoted note is data and stays. A field is quoted in the output where it holds a comma, a
    // quote or a line break.
    const Outcome run = batch("name,note," + kInputs + "\r\n\"Victory, HMS\",\"says \"\"hi\"\"\non two lines\"," +
                          kShipInputs + "\r\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "name,note," + kInputs + "," + kOutputs + "\n\"Victory, HMS\",\"says \"\"hi\"\"\non two lines\"," +
                           kShipInputs + "," + kShipOutputs + "\n");
}

TEST(Batch, ColumnsInAnyOrderAndEmptyInputs) {
    // Empty texts are left as a user leaves an empty box; no caliber is picked.
    const Outcome run = batch("caliber,guns,crew_max,crew_opt,crew_min,hold,manoeuvrability,speed2,speed1,hull\n,,,,,,,,,900\n");
    EXPECT_EQ(run.status, 0);
    // The input columns keep the order of this header, but the added ones keep their fixed order.
    // With no caliber the factor is empty rather than 0, and the total is the hull mark alone,
    // 0.78.
    EXPECT_EQ(run.out, "caliber,guns,crew_max,crew_opt,crew_min,hold,manoeuvrability,speed2,speed1,hull," + kOutputs +
                           "\n,,,,,,,,,900,2.6,0,0,0,0,0,0,0,0,,0,0,0.78,0,0,0,0.78\n");
}

TEST(Batch, BadRowsAreReportedAndTheOthersRated) {
    // Each bad row fails in its own way: too few fields, an unknown caliber, text after a closing
    // quote. The blank line gives neither a row nor a message, and row e after it shows that
    // reading picks up again at the next record.
    const Outcome run = batch("name," + kInputs +
                          "\n"
                          "a," + kShipInputs + "\n"
                          "b,1,2\n"
                          "c,900,14,5,20,500,7,66,100,50,33\n"
                          "d,\"x\"y,14,5,20,500,7,66,100,50,24\n"
                          "\n"
                          "e," + kShipInputs + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "row 2 (line 3): has 3 fields, the header 11\n"
              "row 3 (line 4): caliber \"33\" is not one of 12, 16, 24, 32, 48 (or empty)\n"
              "row 4 (line 5): text follows a closing quote\n");
    EXPECT_EQ(run.out, "name," + kInputs + "," + kOutputs + "\na," + kShipInputs + "," + kShipOutputs + "\ne," +
                           kShipInputs + "," + kShipOutputs + "\n");
}

TEST(Batch, UnclosedQuoteIsReportedWithWhereItOpenedAndWhereTheInputEnded) {
    // The open quote takes in rows c and d as well, so they give neither output nor messages of
    // their own; just row a, complete before it, is rated.
    const Outcome run = batch("name," + kInputs + "\na," + kShipInputs + "\n\"b," + kShipInputs + "\nc," +
                              kShipInputs + "\nd," + kShipInputs + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "row 2 (line 3): the quoted field opened on line 3 is not closed: the input ended on line 5, and "
              "everything after that quote was read as part of the field\n");
    EXPECT_EQ(run.out, "name," + kInputs + "," + kOutputs + "\na," + kShipInputs + "," + kShipOutputs + "\n");
}

TEST(Batch, HeaderProblemsStopBeforeAnyRow) {
    struct Case { std::string csv; std::string err; };
    // Names are compared without case and surrounding blanks, so " Total" repeats "total". The
    // byte order mark is not part of the first name, but the message mentions it. An unclosed
    // quote in the header is fatal, unlike one in a row, which costs that row and what follows it.
    const Case cases[] = {
        {"", "header: the input is empty; the first line must name the columns\n"},
        {"hull,speed1\n1,2\n",
         "header: the input columns \"speed2\", \"manoeuvrability\", \"hold\", \"crew_min\", \"crew_opt\", "
         "\"crew_max\", \"guns\" and \"caliber\" are missing\n"
         "header: read as 2 columns separated by a comma: \"hull\" \"speed1\"\n"
         "header: check the delimiter (--delimiter), the spelling of the names (case and surrounding blanks do not "
         "matter) and that the first line is the header\n"},
        {"\xEF\xBB\xBFhul," + kInputs.substr(5) + "\n",
         "header: the input column \"hull\" is missing\n"
         "header: read as 10 columns separated by a comma after a byte order mark: \"hul\" \"speed1\" \"speed2\" "
         "\"manoeuvrability\" \"hold\" \"crew_min\" \"crew_opt\" \"crew_max\" \"guns\" \"caliber\"\n"
         "header: check the delimiter (--delimiter), the spelling of the names (case and surrounding blanks do not "
         "matter) and that the first line is the header\n"},
        {kInputs + ",hull\n", "header: column \"hull\" appears more than once\n"},
        {kInputs + ",total, Total\n", "header: column \"total\" appears more than once\n"},
        {"\"hull" + kInputs.substr(4) + "\n", "header: the quoted field opened on line 1 is not closed: the input "
                                             "ended on line 1, and everything after that quote was read as part of "
                                             "the field\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = batch(c.csv);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

// Regression from fuzzing: a caliber holding a line break made a message of
// two lines. Every message is one line naming its row.
TEST(Batch, MessagesAreOneLineWhateverTheFieldsHold) {
    // Nine commas put the quoted text in the last column, caliber. The message shows its line
    // break as a backslash and an n, which keeps one message to one line.
    const Outcome run = batch(kInputs + "\n900,,,,,,,,,\"2\n4\"\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "row 1 (line 2): caliber \"2\\n4\" is not one of 12, 16, 24, 32, 48 (or empty)\n");
}

TEST(Batch, HeaderOnlyGivesTheHeader) {
    // No rows is not an error: the status is 0 and the output can still be read as a table.
    const Outcome run = batch(kInputs + "\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kInputs + "," + kOutputs + "\n");
}

TEST(Batch, JsonRows) {
    const Outcome run = batch("name," + kInputs + "\nVictory," + kShipInputs + "\n", shipmark::OutputFormat::json);
    EXPECT_EQ(run.status, 0);
    // Parsing the whole output as one value works because one row gives one object; with a second
    // row it would throw.
    const auto row = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(row["name"], "Victory");
    // Numbers are written as JSON strings, so they keep the very text that the CSV would show.
    EXPECT_EQ(row["caliber"], "24");
    EXPECT_EQ(row["total"], "31.58");
    EXPECT_EQ(row.size(), 11u + 17u);
}

TEST(Batch, DecimalSeparator) {
    // The comma is both delimiter and decimal separator here, so numbers with a fraction must be
    // quoted in the input, and are quoted again in the output, as "37,5" is.
    const Outcome run = batch(kInputs + "\n\"11411,5\",,,,,,,,\"37,5\",\n", shipmark::OutputFormat::csv, ',');
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kInputs + "," + kOutputs +
                           "\n\"11411,5\",,,,,,,,\"37,5\",,50,0,0,0,0,0,0,0,\"37,5\",,0,0,15,0,0,0,15\n");
}

TEST(Batch, HostileFields) {
    // A line of many megabytes (under a raised limit), NUL bytes and control
    // characters in fields.
    const std::string huge(8 * 1024 * 1024, '1');
    // The length is given because a string made from the literal alone would end at the NUL.
    const std::string nul_name("a\0b", 3);
    std::istringstream in("name," + kInputs + "\n" + nul_name + "," + huge + ",14,5,20,500,7,66,100,50,24\n" +
                          "\"\x01\r\n\",\t900,14,5,20,500,7,66,100,50,\n");
    std::ostringstream out, err;
    shipmark::BatchOptions options;
    options.max_record_bytes = 16 * 1024 * 1024;
    EXPECT_EQ(shipmark::run_batch(in, out, err, options), 0);
    // A hull that is no number gives a warning, not an error, so the row is still written and the
    // status stays 0. The message quotes the first 60 bytes of a long text and then gives its full
    // size, 8 * 1024 * 1024 = 8388608. A leading tab is enough to make "900" no number.
    EXPECT_EQ(err.str(), "row 1 (line 2): warning: column \"hull\" holds \"" + huge.substr(0, 60) +
                             "\"... (8388608 bytes), which is not a number; rated as the window rates it\n"
                             "row 2 (line 3): warning: column \"hull\" holds \"\\t900\", which is not a number; rated as "
                             "the window rates it\n");
    const std::string written = out.str();
    std::istringstream lines(written);
    std::string header, first;
    std::getline(lines, header);
    std::getline(lines, first);
    EXPECT_EQ(first.substr(0, 4 + huge.size()), nul_name + "," + huge);
    // The hull percentage of 0 also brings the speed and manoeuvrability marks to 0, though their
    // own percentages are not 0. What is left adds up to the total: 0.47 + 2.47 + 25 = 27.94.
    const std::string outputs = ",0,55.9,43.3,8.96,4.73,100,100,8.24,50,100,0,0,0,0.47,2.47,25,27.94";
    EXPECT_EQ(first.substr(first.size() - outputs.size()), outputs);
    // The second row is cut out by position, since getline would split it at the line break inside
    // its quoted field; the 2 stands for the line breaks after the header and the first row.
    const std::string rest = written.substr(header.size() + first.size() + 2);
    const std::string quoted_start = "\"\x01\r\n\",\t900,";
    EXPECT_EQ(rest.substr(0, quoted_start.size()), quoted_start);
}
