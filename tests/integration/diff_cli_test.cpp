// tr716 diff: exit status and lines as a dealer's script sees them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "integration/tool_fixture.h"

namespace {

using namespace tr716::testing;

// Adds nothing to ToolTest; the tests use its Run, P and dir.
class DiffCliTest : public ToolTest {};

TEST_F(DiffCliTest, EqualDifferentAndBandsApart) {
  ASSERT_EQ(Run({"new", "-o", P("a.dat")}).status, 0);
  // A file compared with itself gives status 0 and prints nothing, which is what a script checks
  // for "no difference".
  Outcome o = Run({"diff", P("a.dat"), P("a.dat")});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "");

  // One field changed the way a script changes it.
  auto doc = nlohmann::ordered_json::parse(Run({"show", P("a.dat")}).out);
  // ordered_json keeps the key order of show's output for apply; the option is raised by one, so
  // the expected line is built from whatever value the template holds.
  const int before = doc["OptionRecord"]["OptionList3"];
  doc["OptionRecord"]["OptionList3"] = before + 1;
  doc["CommBook"][5]["name"] = "ALICE";
  std::ofstream(dir / "b.json") << doc.dump();
  ASSERT_EQ(Run({"apply", P("b.json"), "-o", P("b.dat")}).status, 0);
  o = Run({"diff", P("a.dat"), P("b.dat")});
  EXPECT_EQ(o.status, 1) << o.err;
  // Each difference is one line: dotted path, old value, an arrow (U+2192), new value; strings are
  // quoted, so the empty name shows as "".
  EXPECT_EQ(o.out, "OptionRecord.OptionList3 " + std::to_string(before) + " \u2192 " +
                       std::to_string(before + 1) + "\nCommBook[5].name \"\" \u2192 \"ALICE\"\n");

  // Another band: the band and every field that differs, not a refusal.
  ASSERT_EQ(Run({"new", "--band", "51", "-o", P("c.dat")}).status, 0);
  o = Run({"diff", P("a.dat"), P("c.dat")});
  EXPECT_EQ(o.status, 1) << o.err;
  // Only the first line is pinned: the band code comes first, and the other differing fields
  // follow.
  EXPECT_EQ(o.out.rfind("BandCode 49 \u2192 51\n", 0), 0u) << o.out;
}

TEST_F(DiffCliTest, WrongUsageAndUnreadableFilesAreNotADifference) {
  ASSERT_EQ(Run({"new", "-o", P("a.dat")}).status, 0);
  EXPECT_EQ(Run({"diff", P("a.dat")}).status, 2);
  EXPECT_EQ(Run({"diff"}).status, 2);
  const Outcome missing = Run({"diff", P("a.dat"), P("missing.dat")});
  // An unreadable side gives status 2, not 1, so a script never mistakes trouble for a difference;
  // standard output stays empty.
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("missing.dat"), std::string::npos) << missing.err;
  std::ofstream(dir / "short.dat") << "abc";
  std::ofstream(dir / "short.fre") << "";
  // A 3-byte data file with an empty .fre is also refused as unreadable with status 2.
  EXPECT_EQ(Run({"diff", P("short.dat"), P("a.dat")}).status, 2);
}

}  // namespace
