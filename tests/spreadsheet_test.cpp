// Files as spreadsheets write them: byte order marks, semicolons and decimal
// commas, tabs, headers in other cases; rated files rated again; repeated
// names; texts that are not numbers.
#include "cli/batch/batch.h"
#include "tests/cli_test_support.h"
#include "cli/status.h"

namespace {

// Runs the whole batch in memory: the CSV text is the input stream, and the rated table and the
// messages are caught in separate streams. The fields are returned in the order status, output,
// messages, so a test can check that a message did not end up in the table.
Outcome batch(const std::string& csv, shipmark::BatchOptions options = {}) {
    std::istringstream in(csv);
    std::ostringstream out, err;
    const int status = shipmark::run_batch(in, out, err, options);
    return {status, out.str(), err.str()};
}

// The 17 result columns in the order the batch appends them: nine percentages, the caliber factor,
// six marks and the total. There is no leading delimiter, so whoever joins this to a header must
// add one.
const char* const kOutputs =
    "hull_pct,speed1_pct,speed2_pct,manoeuvrability_pct,hold_pct,crew_min_pct,crew_opt_pct,crew_max_pct,guns_pct,"
    "caliber_factor,speed_mark,manoeuvrability_mark,hull_mark,hold_mark,crew_mark,guns_mark,total";

// The same text with every comma replaced.
std::string with(std::string text, char delimiter) {
    // Commas inside values or quotes are replaced as well, so this suits only texts whose commas
    // are all delimiters. Rows with decimal commas are therefore written out by hand below.
    std::replace(text.begin(), text.end(), ',', delimiter);
    return text;
}

}  // namespace

// Each case is rated twice: once from the input as a spreadsheet wrote it, then from the batch's
// own output. The second pass must neither append the result columns again nor change a text.
TEST(Spreadsheets, DialectsAreReadAndKeptInTheOutput) {
    const std::string header = "name,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber";
    const std::string outputs = std::string(",") + kOutputs;
    // The 17 results of the ship used in several cases, in the order of kOutputs. The six marks
    // add up to the last value: 2.6 + 0.26 + 0.78 + 0.47 + 2.47 + 25 = 31.58.
    const std::string rated = "2.6,55.9,43.3,8.96,4.73,100,100,8.24,50,100,2.6,0.26,0.78,0.47,2.47,25,31.58";
    // With no delimiter given, the batch has to find it from the input itself; only the case with
    // the vertical bar names one.
    struct Case {
        const char* what;
        std::string input;
        std::string output;
        std::optional<char> delimiter = std::nullopt;
    };
    const std::string bom = "\xEF\xBB\xBF";
    // Header spelling and the byte order mark are kept, while CR LF line ends come out as LF. A
    // semicolon file is answered with decimal commas, even in the last case, whose input holds no
    // decimal. There the quotes round "x,y" also go, because a comma needs none between
    // semicolons. An empty caliber leaves its factor empty, whereas the other empty inputs give 0.
    const Case cases[] = {
        {"byte order mark", bom + header + "\nV,900,14,5,20,500,7,66,100,50,24\n",
         bom + header + outputs + "\nV,900,14,5,20,500,7,66,100,50,24," + rated + "\n"},
        {"semicolons with decimal commas",
         with(header, ';') + "\r\nV;11411,5;14;5;20;500;7;66;100;37,5;24\r\n",
         with(header + outputs, ';') + "\nV;11411,5;14;5;20;500;7;66;100;37,5;24;50;55,9;43,3;8,96;4,73;100;100;8,24;"
                                       "37,5;100;49,97;4,99;15;0,47;2,47;18,75;91,65\n"},
        {"tabs", with(header, '\t') + "\nV\t900\t14\t5\t20\t500\t7\t66\t100\t50\t24\n",
         with(header + outputs, '\t') + "\nV\t900\t14\t5\t20\t500\t7\t66\t100\t50\t24\t" + with(rated, '\t') + "\n"},
        {"names in other cases and with blanks",
         "Name, Hull ,SPEED1,Speed2,Manoeuvrability,HOLD,crew_min,Crew_Opt,crew_max,guns , Caliber\n"
         "V,900,14,5,20,500,7,66,100,50,24\n",
         "Name, Hull ,SPEED1,Speed2,Manoeuvrability,HOLD,crew_min,Crew_Opt,crew_max,guns , Caliber" + outputs +
             "\nV,900,14,5,20,500,7,66,100,50,24," + rated + "\n"},
        {"a delimiter given", with(header, '|') + "\nV|900|14|5|20|500|7|66|100|50|24\n",
         with(header + outputs, '|') + "\nV|900|14|5|20|500|7|66|100|50|24|" + with(rated, '|') + "\n", '|'},
        {"a comma inside a semicolon file's name",
         "\"x,y\";" + with(header.substr(5), ';') + "\nV;900;;;;;;;;;\n",
         "x,y;" + with(header.substr(5) + outputs, ';') + "\nV;900;;;;;;;;;;2,6;0;0;0;0;0;0;0;0;;0;0;0,78;0;0;0;0,78\n"},
    };
    for (const auto& c : cases) {
        shipmark::BatchOptions options;
        options.delimiter = c.delimiter;
        const Outcome run = batch(c.input, options);
        EXPECT_EQ(run.err, "") << c.what;
        EXPECT_EQ(run.status, shipmark::kAllRated) << c.what;
        EXPECT_EQ(run.out, c.output) << c.what;
        // Rated again, the output comes back unchanged.
        const Outcome again = batch(run.out, options);
        EXPECT_EQ(again.out, run.out) << c.what << ", rated again";
    }
}

// Two result columns are already in the input, one of them in another case. The stale 99 and 7
// become 0.78 and 2.6 where they stand, and only the other 15 results are appended, in their usual
// order.
TEST(Spreadsheets, OutputColumnsInTheInputAreRecomputedInPlace) {
    const Outcome run = batch("Total,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber,"
                              "hull_pct\n99,900,,,,,,,,,,7\n");
    EXPECT_EQ(run.status, shipmark::kAllRated);
    EXPECT_EQ(run.out,
              "Total,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber,hull_pct,"
              "speed1_pct,speed2_pct,manoeuvrability_pct,hold_pct,crew_min_pct,crew_opt_pct,crew_max_pct,guns_pct,"
              "caliber_factor,speed_mark,manoeuvrability_mark,hull_mark,hold_mark,crew_mark,guns_mark\n"
              "0.78,900,,,,,,,,,,2.6,0,0,0,0,0,0,0,0,,0,0,0.78,0,0,0\n");
}

// JSON keys must differ, so a repeated name gets a number, which skips any name the header already
// holds. The second "note" thus becomes note_3, and the three unnamed columns become "", _2 and
// _3.
TEST(Spreadsheets, RepeatedNamesKeepEveryValueInJson) {
    shipmark::BatchOptions options;
    options.format = shipmark::OutputFormat::json;
    const Outcome run = batch("note,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber,"
                              "note,note_2,,,\na,900,,,,,,,,,,b,c,d,e,f\n",
                              options);
    EXPECT_EQ(run.status, shipmark::kAllRated) << run.err;
    const auto row = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(row["note"], "a");
    EXPECT_EQ(row["note_3"], "b");  // note_2 is a column of its own
    EXPECT_EQ(row["note_2"], "c");
    EXPECT_EQ(row[""], "d");
    EXPECT_EQ(row["_2"], "e");
    EXPECT_EQ(row["_3"], "f");
    EXPECT_EQ(row["total"], "0.78");
    // 16 input columns and 17 results. Two columns sharing a key would make the object smaller
    // than this.
    EXPECT_EQ(row.size(), 16u + 17u);
}

TEST(Spreadsheets, TextsThatAreNotNumbersAreNamed) {
    const std::string header = "name,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber\n";
    // Row a has the letter O in place of zeros, row b has two bad columns, row c is sound and row
    // d is empty. Empty fields count as left blank, not as bad numbers, so d draws no message in
    // either mode.
    const std::string csv = header + "a,9OO,14,5,20,500,7,66,100,50,24\n" + "b,\"1,500\",14,5,20,500,7,66,100,900 t,\n" +
                            "c,900,14,5,20,500,7,66,100,50,24\n" + "d,,,,,,,,,,\n";
    const Outcome lenient = batch(csv);
    EXPECT_EQ(lenient.status, shipmark::kAllRated);
    EXPECT_EQ(lenient.err,
              "row 1 (line 2): warning: column \"hull\" holds \"9OO\", which is not a number; rated as the window "
              "rates it\n"
              "row 2 (line 3): warning: column \"hull\" holds \"1,500\", which is not a number; rated as the window "
              "rates it\n"
              "row 2 (line 3): warning: column \"guns\" holds \"900 t\", which is not a number; rated as the window "
              "rates it\n");
    // The header and four rows.
    EXPECT_EQ(std::count(lenient.out.begin(), lenient.out.end(), '\n'), 5) << "every row rated, as the window would";

    shipmark::BatchOptions strict;
    strict.strict = true;
    const Outcome run = batch(csv, strict);
    EXPECT_EQ(run.status, shipmark::kRowLeftOut);
    // Strict mode gathers all bad columns of a row into one message, where the lenient run wrote a
    // warning for each column.
    EXPECT_EQ(run.err,
              "row 1 (line 2): column \"hull\" holds \"9OO\", which is not a number (--strict)\n"
              "row 2 (line 3): column \"hull\" holds \"1,500\", column \"guns\" holds \"900 t\", which are not "
              "numbers (--strict)\n");
    // The header and rows c and d; a and b are left out.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);

    // With the decimal separator given, a decimal comma is a number.
    shipmark::BatchOptions comma;
    // The field stays quoted because the comma is still the delimiter here as well.
    comma.decimal_separator = ',';
    EXPECT_EQ(batch(header + "b,\"1,5\",,,,,,,,,\n", comma).err, "");
}

// Rows rated on several threads come out as on one: the same rows, messages
// and status, in input order, across many blocks.
TEST(Spreadsheets, AnyNumberOfJobsGivesTheSameOutput) {
    std::string csv = "name,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber\n";
    for (int i = 0; i < 9000; ++i) {
        // Of the 9000 rows, i = 5, 1002, ... 8978 are too short (10 rows) and i = 7, 1308, ...
        // 7813 hold a bad hull (7 rows). The two series never meet, so 17 messages are due.
        if (i % 997 == 5) csv += "short,row\n";                         // left out
        else if (i % 1301 == 7) csv += "x,9OO,14,5,20,500,7,66,100,50,24\n";  // a warning
        else csv += "s" + std::to_string(i) + "," + std::to_string(300 + i % 23000) + ",14,5,20,500,7,66,100," +
                    std::to_string(i % 101) + "," + (i % 3 ? "24" : "") + "\n";
    }
    auto rated = [&](int jobs, shipmark::OutputFormat format) {
        shipmark::BatchOptions options;
        options.jobs = jobs;
        options.format = format;
        return batch(csv, options);
    };
    for (auto format : {shipmark::OutputFormat::csv, shipmark::OutputFormat::json}) {
        const Outcome one = rated(1, format);
        EXPECT_EQ(one.status, shipmark::kRowLeftOut);
        EXPECT_EQ(std::count(one.err.begin(), one.err.end(), '\n'), 10 + 7);
        for (int jobs : {2, 3, 8}) {
            const Outcome many = rated(jobs, format);
            EXPECT_EQ(many.status, one.status) << jobs;
            EXPECT_EQ(many.err, one.err) << jobs;
            // Compared as a plain truth value, so a failure prints the number of jobs and not two
            // tables of thousands of rows.
            EXPECT_TRUE(many.out == one.out) << jobs;
        }
    }
}
