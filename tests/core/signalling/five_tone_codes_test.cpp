// The 5-tone code forms, the call list's column texts, the own-ID rules, the info code
// checks and the special call composer.
#include "signalling/five_tone_codes.h"

#include <gtest/gtest.h>

#include <vector>

namespace tr716 {
namespace {

// AddRepeatTones turns a digit equal to the character just written into E. It compares against the
// rewritten output, so "111" gives "1E1": the third 1 follows an E. AddRepeatTonesANI also
// rewrites the message tail of "E11122344411". It leaves the 5s of the 11-character "12345556789"
// as they are, yet the 10-character "9876554321" still gets its E at position 6.
TEST(FiveToneCodes, RepeatTones) {
  struct Case {
    const char* in;
    const char* tones;  // AddRepeatTones
    const char* ani;    // AddRepeatTonesANI
  };
  const std::vector<Case> cases = {
      {"11223", "1E2E3", "1E2E3"},
      {"111", "1E1", "1E1"},
      {"", "", ""},
      {"E", "E", "E"},
      {"EE1", "EE1", "EE1"},  // a leading E stays; an E after it is not a repeat of a digit
      // Data message: the message pairs from position 9 on stay as they are.
      {"E11122344411", "E1E12E344411", "E1E12E34E41E"},
      // ANI with a separator: positions 6 and 7 stay.
      {"12345D54321", "12345D54321", "12345D54321"},
      {"12345556789", "12345E56789", "12345556789"},
      {"9876554321", "98765E4321", "98765E4321"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(AddRepeatTones(c.in), c.tones);
    EXPECT_EQ(AddRepeatTonesANI(c.in), c.ani);
  }
  // The second argument acts as the character before the string, so a leading 5 after a 5 becomes
  // E, and after a 1 it stays.
  EXPECT_EQ(AddRepeatTonesAfter("54321", '5'), "E4321");
  EXPECT_EQ(AddRepeatTonesAfter("54321", '1'), "54321");
}

// A 10-character code matches when its last five characters, each E read as the digit before it,
// equal the 5-digit own ID. An 11-character code also needs a separator at position 6. "SelfID" in
// place of the ID matches an empty own ID. Both codes beginning with E fail even though the ID
// ends them.
TEST(FiveToneCodes, AniCodes) {
  struct Case {
    const char* code;
    const char* id;
    bool ani;
  };
  const std::vector<Case> cases = {
      {"9876512345", "12345", true},
      {"98765E4321", "54321", true},  // the id as it reads after a 5
      {"1234554321", "54321", true},
      {"9876512345", "1234", false},   // no 5-digit own ID
      {"12345D12345", "12345", true},  // separator D
      {"1234512345", "", false},
      {"123459", "12345", false},  // too short
      {"1234591234", "12345", false},
      {"1234512345X", "12345", false},  // no separator at 6 ... and 11 characters
      {"123451D2345", "12345", false},
      {"12345SelfID", "", true},
      {"12345DSelfID", "", true},
      {"123456SelfID", "", false},        // "6" is no separator
      {"E112345E12345", "12345", false},  // data message
      {"E61234512345", "12345", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " / " + c.id);
    EXPECT_EQ(IsANICode(c.code, c.id), c.ani);
  }
  // In "1122312345" only the leading called digits gain E, since the trailing "12345" has no
  // repeated digit.
  EXPECT_EQ(NormalizeCode("12345DSelfID", "12345"), "12345DSelfID");
  EXPECT_EQ(NormalizeCode("11223", "12345"), "1E2E3");
  EXPECT_EQ(NormalizeCode("1122312345", "12345"), "1E2E312345");
}

// Mid5ToneNoE takes a 1-based start and a count, and clips at the end of the string. Each E is
// written as the source character before it, so reading "E1E2345E4142" from 3 gives "12345". An E
// following an E stays E, and an E in first place has nothing to take.
TEST(FiveToneCodes, MidWithoutRepeats) {
  EXPECT_EQ(Mid5ToneNoE("1E2E3", 1, 5), "11223");
  EXPECT_EQ(Mid5ToneNoE("E1E2345E4142", 3, 5), "12345");
  EXPECT_EQ(Mid5ToneNoE("E1E12E3E4142", 3, 5), "11223");
  EXPECT_EQ(Mid5ToneNoE("E12", 1, 2), "E1");  // nothing before the first character
  EXPECT_EQ(Mid5ToneNoE("123", 2, 5), "23");
  EXPECT_EQ(Mid5ToneNoE("123", 4, 5), "");
  // An "E" after an "E" is not resolved through it.
  EXPECT_EQ(Mid5ToneNoE("1EE", 1, 3), "11E");
  EXPECT_EQ(Mid5ToneNoE("12EEE3", 1, 6), "122EE3");
}

// Entries list Empty, Spare, Standard, Length, Duration, Code and Name. A code is cut or padded
// with E to Length. A data message shows its five called digits with E resolved, spacing, the
// label, and its pairs, so 4142 appears as AB. An ANI code shows its called part and any
// separator, with E resolved.
TEST(FiveToneCodes, CallListColumnTexts) {
  struct Case {
    const char* what;
    FiveToneCall entry;
    const char* ownId;
    SpecialKind kind;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"empty entry", {1, 0, 0, 5, 7, "12345", "A"}, "12345", SpecialKind::None, ""},
      {"plain, cut to length", {0, 0, 0, 3, 7, "12345", ""}, "", SpecialKind::None, "123"},
      {"plain, extended with E", {0, 0, 0, 4, 7, "12", ""}, "", SpecialKind::None, "12EE"},
      {"one digit", {0, 0, 0, 1, 7, "E", ""}, "", SpecialKind::None, "E"},
      {"data message",
       {0, 0, 0, 12, 7, "E1E2345E4142", ""},
       "",
       SpecialKind::DataMessage,
       "12345        Message:AB"},
      {"PTT-ID", {0, 0, 0, 8, 7, "E6SelfID", ""}, "", SpecialKind::PttId, ""},
      {"ANI with separator", {0, 0, 0, 12, 7, "12345DSelfID", ""}, "", SpecialKind::Ani, "12345D"},
      {"ANI without separator", {0, 0, 0, 11, 7, "12345SelfID", ""}, "", SpecialKind::Ani, "12345"},
      {"ANI stored", {0, 0, 0, 11, 7, "1E2E3A54321", ""}, "54321", SpecialKind::Ani, "11223A"},
      {"ANI stored, other own ID",
       {0, 0, 0, 10, 7, "1E2E354321", ""},
       "12345",
       SpecialKind::None,
       "1E2E354321"},
      {"own-ID code", {0, 0, 0, 7, 7, "E212345", ""}, "12345", SpecialKind::None, "E212345"},
  };
  // The same code shape counts as ANI only when its last five digits equal the own ID given; with
  // another own ID it is shown raw as an ordinary code.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CallListText t = RenderCallListCode(c.entry, c.ownId, "Message:");
    EXPECT_EQ(t.kind, c.kind);
    EXPECT_EQ(t.code, c.shown);
  }
}

// Carrying writes E as its digit, so "1E2E312345" becomes "1122354321", and storing adds the E
// back and replaces SelfID with the own ID. "E6SelfID" already receives the new ID when carried.
// "12345DSelfID" keeps its placeholder until stored.
TEST(FiveToneCodes, OwnIdFollowsIntoTheCodes) {
  struct Case {
    const char* code;
    const char* carried;  // own ID 12345 -> 54321
    const char* stored;   // then stored with 54321
  };
  const std::vector<Case> cases = {
      {"9876512345", "9876554321", "98765E4321"},
      {"E612345", "E654321", "E654321"},
      {"E212345", "E254321", "E254321"},
      {"12345A12345", "12345A54321", "12345A54321"},
      {"1E2E312345", "1122354321", "1E2E354321"},
      {"12345DSelfID", "12345DSelfID", "12345D54321"},  // keeps its separator
      {"E6SelfID", "E654321", "E654321"},
      {"E1E2345E4142", "E1E2345E4142", "E1E2345E4142"},  // a data message is never rewritten
      {"1", "1", "1"},
      {"111", "111", "1E1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::string carried = CarryOwnId(c.code, "12345", "54321");
    EXPECT_EQ(carried, c.carried);
    EXPECT_EQ(StoreCallCode(carried, "54321"), c.stored);
  }
  // Stored without a change of own ID, an E6 code with the own ID's repeat.
  EXPECT_EQ(StoreCallCode("E6SelfID", "67890"), "E6E7890");
  // An own ID emptied (none): the codes keep what they hold until there is one again.
  for (const char* code : {"E212345", "E6SelfID", "9876512345", "12345DSelfID"}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(CarryOwnId(code, "12345", ""), code);
    EXPECT_EQ(StoreCallCode(code, ""), NormalizeCode(code, ""));
    EXPECT_EQ(StoreCallCode(code, "").size(), std::string(code).size());
  }
}

// Fields are Function, Response, Length, Code and Name. killWithoutWaken is set by a function 3 or
// 4 code when no function 5 code exists. sharedDigits is set when a function 3 code and a function
// 1 code agree in their first Length characters, as "123" and "12" do at length 2. Two identical
// function 3 codes do not count.
TEST(FiveToneCodes, InfoCodeRules) {
  struct Case {
    const char* what;
    std::vector<InfoCode> codes;  // the first ones; the rest stay unused
    bool killWithoutWaken, sharedDigits;
  };
  const std::vector<Case> cases = {
      {"none used", {}, false, false},
      {"kill without waken", {{3, 2, 3, "123", ""}}, true, false},
      {"stun without waken", {{4, 2, 3, "123", ""}}, true, false},
      {"kill and waken", {{3, 2, 3, "123", ""}, {5, 2, 3, "456", ""}}, false, false},
      {"kill equal to a call",
       {{3, 2, 3, "123", ""}, {1, 0, 3, "123", ""}, {5, 2, 3, "9", ""}},
       false,
       true},
      {"both at once", {{3, 2, 3, "123", ""}, {1, 0, 3, "123", ""}}, true, true},
      {"compared by length",
       {{3, 2, 2, "123", ""}, {1, 0, 2, "12", ""}, {5, 2, 1, "9", ""}},
       false,
       true},
      {"two kill codes alike",
       {{3, 2, 3, "123", ""}, {3, 2, 3, "123", ""}, {5, 2, 1, "9", ""}},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Unused slots get function 0, length 1 and their own index as code, so they hold distinct
    // one-digit codes.
    std::array<InfoCode, kFiveToneInfoCodes> codes{};
    for (std::size_t i = 0; i < kFiveToneInfoCodes; ++i)
      codes[i] = InfoCode{0, 0, 1, std::to_string(i), ""};
    for (std::size_t i = 0; i < c.codes.size(); ++i) codes[i] = c.codes[i];
    const InfoCodeCheck check = CheckInfoCodes(codes);
    EXPECT_EQ(check.killWithoutWaken, c.killWithoutWaken);
    EXPECT_EQ(check.sharedDigits, c.sharedDigits);
  }
}

// Input fields are target, kind, called code, separator (0 for none), message and own ID. The call
// list gets SelfID where a PTT-ID target gets the own ID with repeat tones. A data message is E1
// plus the called code, with repeats across both, then E and two characters per message character:
// 7 + 1 + 2 × 8 = 24, 7 + 1 + 2 × 16 = 40.
TEST(FiveToneCodes, SpecialCallComposer) {
  using T = SpecialTarget;
  using K = SpecialCallKind;
  struct Case {
    const char* what;
    SpecialCallInput in;
    const char* code;
    int length;
  };
  const std::vector<Case> cases = {
      {"ANI with separator D",
       {T::CallList, K::Ani, "12345", 'D', "", "54321"},
       "12345DSelfID",
       12},
      {"ANI without separator", {T::CallList, K::Ani, "12345", 0, "", "54321"}, "12345SelfID", 11},
      {"ANI into PTT-ID begin",
       {T::PttIdBegin, K::Ani, "11223", 'A', "", "54321"},
       "1E2E3A54321",
       11},
      {"PTT-ID, own ID 12345", {T::PttIdBegin, K::PttId, "", 0, "", "12345"}, "E612345", 7},
      {"PTT-ID, own ID 67890", {T::PttIdEnd, K::PttId, "", 0, "", "67890"}, "E6E7890", 7},
      {"PTT-ID into the call list", {T::CallList, K::PttId, "", 0, "", "67890"}, "E6SelfID", 8},
      {"data message AB", {T::CallList, K::DataMessage, "12345", 0, "AB", ""}, "E1E2345E4142", 12},
      {"data message, repeated digits",
       {T::CallList, K::DataMessage, "11223", 0, "11", ""},
       "E1E12E3E3131",
       12},
      {"longest message for a PTT-ID",
       {T::PttIdBegin, K::DataMessage, "12345", 0, "ABCDEFGH", ""},
       "E1E2345E4142434445464748",
       24},
      {"longest message for the call list",
       {T::CallList, K::DataMessage, "12345", 0, std::string(16, 'Z'), ""},
       "E1E2345E5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A",
       40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = ComposeSpecialCall(c.in);
    ASSERT_TRUE(r.ok()) << r.error().OneLine();
    EXPECT_EQ(r->code, c.code);
    EXPECT_EQ(r->length, c.length);
  }

  // A 4-digit called code is refused for ANI, and an empty one for a data message. A ninth message
  // character for a PTT-ID target, or a seventeenth for the call list, is too long.
  const std::vector<std::pair<SpecialCallInput, const char*>> refused = {
      {{T::CallList, K::Ani, "1234", 'D', "", "12345"}, kCalledCodeTooShort},
      {{T::CallList, K::DataMessage, "", 0, "AB", ""}, kCalledCodeTooShort},
      {{T::PttIdEnd, K::DataMessage, "12345", 0, "ABCDEFGHI", ""}, kSpecialCallTooLong},
      {{T::CallList, K::DataMessage, "12345", 0, std::string(17, 'Z'), ""}, kSpecialCallTooLong},
  };
  for (const auto& [in, text] : refused) {
    const auto r = ComposeSpecialCall(in);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text, text);
  }
}

}  // namespace
}  // namespace tr716
