// tr716 check: small data sets, each with one contradiction (or none), and what the check says
// of them, in the program's language; the exit status tells findings from trouble.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "integration/tool_fixture.h"

namespace {

using namespace tr716::testing;
using Json = nlohmann::ordered_json;

// Fixture on top of ToolTest's Run and P: Base builds a fresh document with two used channels, and
// Save turns an edited document into a data file pair through apply.
class CheckCli : public ToolTest {
 protected:
  // A new data set with channels 0 and 1 (slots 1 and 2) in use on their own frequencies.
  Json Base() {
    // base.dat is written anew on each call, so every case starts from the template and never from
    // an earlier case's edits.
    EXPECT_EQ(Run({"new", "-o", P("base.dat")}).status, 0);
    Json doc = Json::parse(Run({"show", P("base.dat")}).out);
    Json vfo = doc["Channels"][0];
    // Inserting 2 first and then 1 at the front gives the order 1, 2, then the template's VFO, so
    // Channels[0] and Channels[1] in the cases are these two.
    for (int no : {2, 1}) {
      Json ch = vfo;
      ch["ChannelNo"] = no;
      ch["InUse"] = 1;
      // Different frequencies keep the base free of the duplicate-channel finding, which is why
      // the case with no edit expects no output.
      ch["RxFreq"] = no == 1 ? "044000000" : "044100000";
      doc["Channels"].insert(doc["Channels"].begin(), ch);
    }
    return doc;
  }
  // The path is returned whether or not apply succeeded; a failed apply is reported with the case
  // name.
  std::string Save(const Json& doc, const std::string& name) {
    std::ofstream(P(name + ".json")) << doc.dump();
    const Outcome applied = Run({"apply", P(name + ".json"), "-o", P(name + ".dat")});
    EXPECT_EQ(applied.status, 0) << name << ": " << applied.err;
    return P(name + ".dat");
  }
};

TEST_F(CheckCli, EachContradictionIsNamedInTheProgramsLanguage) {
  using Edit = std::function<void(Json&)>;
  // Empties both PTT-ID codes, the condition for the DTMF PTT-ID finding; two cases share it.
  const Edit noDtmfPttIdCodes = [](Json& d) {
    d["DTMFRecord"]["PTTIDBeginCode"] = {{"Code", ""}, {"Length", 0}};
    d["DTMFRecord"]["PTTIDEndCode"] = {{"Code", ""}, {"Length", 0}};
  };
  const struct {
    const char* what;
    Edit edit;
    std::vector<std::string> options;
    // Each line is compared with a newline added; an empty list means silent output and exit
    // status 0.
    std::vector<std::string> lines;  // exactly what is printed
  } cases[] = {
      {"nothing to look at", [](Json&) {}, {}, {}},
      {"two channels the same",
       [](Json& d) { d["Channels"][1]["RxFreq"] = d["Channels"][0]["RxFreq"]; },
       {},
       {"Channel 1: the same frequencies and tones as Channel 0"}},
      {"other tones make another channel",
       [](Json& d) {
         d["Channels"][1]["RxFreq"] = d["Channels"][0]["RxFreq"];
         // Same frequency but a receive tone: tones are compared too, so this pair is no
         // duplicate.
         d["Channels"][1]["RxToneMode"] = 1;
         d["Channels"][1]["RxCtcss"] = 8;
       },
       {},
       {}},
      {"priority channel empty",
       [](Json& d) {
         // The message counts from zero: priority slot 5 is reported as channel 4, which is empty
         // because only the first two are in use.
         d["ScanRecord"]["PriorityMode"] = 1;
         d["ScanRecord"]["PriorityChannel1"] = 5;
       },
       {},
       {"Priority Channel 1 names channel 4, which is empty"}},
      {"DTMF PTT-ID without codes",
       [&](Json& d) {
         noDtmfPttIdCodes(d);
         d["Channels"][0]["DtmfPttId"] = 1;
       },
       {},
       {"Channel 0: DTMF PTT-ID is on, but its codes are empty"}},
      {"channel uses an empty 5-tone entry",
       [](Json& d) {
         d["Channels"][1]["SignalType"] = 3;
         d["Channels"][1]["FiveToneEntry"] = 7;
       },
       {},
       {"Channel 1 uses 5tone 7, which is empty"}},
      {"signalling the model lacks",
       [](Json& d) { d["Channels"][0]["SignalType"] = 2; },
       {"--features", "0xA0"},
       {"Channel 0 uses 2tone 0, which this model does not have"}},
      {"alarm ID names an empty DTMF memory",
       [](Json& d) {
         d["AlertRecord"]["AlarmIdType"] = 1;
         d["AlertRecord"]["AlarmIdCode"] = 3;
         // Index 3 of CodeMemory is the memory named M4 in the message.
         d["DTMFRecord"]["CodeMemory"][3] = {{"Code", ""}, {"Length", 0}};
       },
       {},
       {"Alarm ID code uses DTMF M4, which is empty"}},
      {"two at once, channels first",
       [&](Json& d) {
         // Two findings in one run; the channel finding is expected to print before the priority
         // finding.
         noDtmfPttIdCodes(d);
         d["Channels"][1]["DtmfPttId"] = 2;
         d["ScanRecord"]["PriorityMode"] = 2;
         d["ScanRecord"]["PriorityChannel2"] = 9;
       },
       {},
       {"Channel 1: DTMF PTT-ID is on, but its codes are empty",
        "Priority Channel 2 names channel 8, which is empty"}},
      {"in Chinese",
       [](Json& d) { d["Channels"][1]["RxFreq"] = d["Channels"][0]["RxFreq"]; },
       {"--language", "zh"},
       {"\xE4\xBF\xA1\xE9\x81\x93 1\xEF\xBC\x9A\xE9\xA2\x91\xE7\x8E\x87\xE5\x92\x8C\xE4\xBA\x9A"
        "\xE9\x9F\xB3\xE4\xB8\x8E \xE4\xBF\xA1\xE9\x81\x93 0 \xE5\xAE\x8C\xE5\x85\xA8\xE7\x9B\xB8"
        "\xE5\x90\x8C"}},
  };
  // n gives each case its own file name, so no case checks a file left by another.
  int n = 0;
  for (const auto& c : cases) {
    Json doc = Base();
    c.edit(doc);
    std::vector<std::string> args{"check", Save(doc, "case" + std::to_string(n++))};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome o = Run(args);
    std::string expected;
    for (const std::string& line : c.lines) expected += line + "\n";
    EXPECT_EQ(o.out, expected) << c.what;
    // Exit status 1 means findings and 0 means none; a file that cannot be read gives 2, as the
    // next test checks.
    EXPECT_EQ(o.status, c.lines.empty() ? 0 : 1) << c.what << ": " << o.err;
  }
}

TEST_F(CheckCli, AFileThatCannotBeReadCannotBeChecked) {
  const Outcome o = Run({"check", P("missing.dat")});
  // Trouble reading the file is status 2, told apart from findings, and nothing goes to standard
  // output.
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("missing.dat"), std::string::npos) << o.err;
  EXPECT_EQ(o.out, "");
}

}  // namespace
