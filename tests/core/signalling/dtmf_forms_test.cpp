// The rules of the DTMF editor as plain functions: digit forms, own ID, special calls, the
// separator and ID following, and what the editor shows and stores.
#include <gtest/gtest.h>

#include <string>

#include "image/data_set.h"
#include "model/model_identity.h"
#include "model/radio_image.h"
#include "signalling/dtmf.h"

namespace tr716 {
namespace {

TEST(DtmfForms, DigitsBetweenShownStoredAndPacked) {
  struct Case {
    const char* shown;
    const char* stored;
    std::vector<std::uint8_t> packed;
  };
  const Case cases[] = {
      {"", "", {}},
      {"#", "F", {0xF0}},
      {"12*", "12E", {0x12, 0xE0}},
      {"0123456789ABCD*#", "0123456789ABCDEF", {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // The stored form turns '*' into 'E' and '#' into 'F'. Length counts the shown characters.
    const DtmfCode code = DtmfCodeFromShown(c.shown);
    EXPECT_EQ(code.Code, c.stored);
    EXPECT_EQ(code.Length, static_cast<std::int16_t>(std::string(c.shown).size()));
    EXPECT_EQ(DtmfCodeShown(code), c.shown);
    // Packing takes the stored form, two digits per byte, and pads an odd count with a zero
    // nibble.
    const auto packed = PackDtmfDigits(c.stored);
    ASSERT_TRUE(packed.ok());
    EXPECT_EQ(*packed, c.packed);
    // Unpacking needs the length to know whether the last low nibble is a digit or padding.
    EXPECT_EQ(UnpackDtmfDigits(c.packed, code.Length), c.stored);
  }
  // Lowercase stored letters are accepted and pack like uppercase ones.
  EXPECT_EQ(*PackDtmfDigits("ef"), (std::vector<std::uint8_t>{0xEF}));
  EXPECT_FALSE(PackDtmfDigits("1*").ok()) << "the shown form is not the stored form";
  // Length is authoritative; a NUL and the blanks after the value are not digits.
  EXPECT_EQ(DtmfCodeDigits({std::string("123\0", 4) + "  ", 2}), "12");
  // A length larger than the text stops at the NUL, so "12" comes back.
  EXPECT_EQ(DtmfCodeDigits({std::string("12\0", 3), 9}), "12");
  // A negative length yields no digits.
  EXPECT_EQ(DtmfCodeDigits({"12", -3}), "");
}

// The own ID is padded on the right with '0' to three digits or cut to three. Text holding a
// non-digit, a leading blank included, gives "000".
TEST(DtmfForms, OwnIdAndCalledId) {
  const std::pair<const char*, const char*> own[] = {{"", "000"},    {"1", "100"},    {"12", "120"},
                                                     {"555", "555"}, {"1234", "123"}, {"1a", "000"},
                                                     {" 12", "000"}};
  for (const auto& [typed, id] : own) EXPECT_EQ(PadOwnId(typed), id) << typed;
  EXPECT_EQ(PadCalledId("7"), "700");
  EXPECT_EQ(PadCalledId(""), "000");
  // The ANI form is called ID, separator, own ID. The PTT-ID form drops the called ID and keeps
  // only separator and own ID.
  EXPECT_EQ(DtmfSpecialCall(DtmfSpecialMode::Ani, "7", '*', "120"), "700*120");
  EXPECT_EQ(DtmfSpecialCall(DtmfSpecialMode::PttId, "7", '#', "120"), "#120");
}

TEST(DtmfForms, SpecialCodesFollowSeparatorAndId) {
  DtmfFieldTexts f;
  f[0] = "700*120";   // called-party form
  f[1] = "*120";      // ANI form
  f[2] = "700*999";   // another ID: not a special code of this radio
  // The separator position holds '1' in this field.
  f[3] = "7001120";   // digit in the separator's place
  f[4] = "70*120";    // wrong length
  f[16] = "123*120";  // PTT-ID begin follows
  f[17] = "A120";
  f[kDtmfKillField] = "123*120";
  f[kDtmfStunField] = "*120";

  // Rewrites the separator only where a field ends in a separator and the own ID "120". In
  // memories, the called-party form also needs exactly three digits before the separator.
  FollowSeparator(f, "120", '#');
  EXPECT_EQ(f[0], "700#120");
  EXPECT_EQ(f[1], "#120");
  EXPECT_EQ(f[2], "700*999");
  EXPECT_EQ(f[3], "7001120");
  EXPECT_EQ(f[4], "70*120");
  EXPECT_EQ(f[16], "123#120");
  // The 'A' in field 17's separator place is replaced, while the '1' in field 3 was left alone.
  EXPECT_EQ(f[17], "#120");
  EXPECT_EQ(f[kDtmfKillField], "123*120") << "kill and stun codes are never rewritten";
  EXPECT_EQ(f[kDtmfStunField], "*120");

  // Replaces the own ID only where it follows the given separator '#'. Field 2 still has '*', so
  // it stays.
  FollowOwnId(f, "555", '#');
  EXPECT_EQ(f[0], "700#555");
  EXPECT_EQ(f[1], "#555");
  EXPECT_EQ(f[2], "700*999") << "another separator";
  EXPECT_EQ(f[16], "123#555");
  EXPECT_EQ(f[kDtmfKillField], "123*120");
  EXPECT_EQ(f[kDtmfStunField], "*120");
}

TEST(DtmfForms, KillAndStun) {
  EXPECT_TRUE(KillEqualsStun("123", "123"));
  // A trailing NUL does not count, so the two codes are equal.
  EXPECT_TRUE(KillEqualsStun("123", std::string("123\0", 4)));
  // Two empty codes are not treated as equal.
  EXPECT_FALSE(KillEqualsStun("", ""));
  EXPECT_FALSE(KillEqualsStun("123", "124"));
  EXPECT_FALSE(KillEqualsStun("123", ""));
}

TEST(DtmfForms, EditorShowsWithoutChangingAndStoresOnlyWhatItShows) {
  // The record an erased radio gives: the editor shows its fallback items.
  RadioImage image;
  // Decoding a fully erased image gives the out-of-range values the editor must cope with.
  std::fill(image.bytes.begin(), image.bytes.end(), 0xFF);
  RadioDataSet data;
  GetCommDataByDTMF(image, ModelIdentity{}, data.Dtmf);
  // These values are past what the editor lists can show.
  data.Dtmf.ANIEnable = 7;
  data.Dtmf.SendTimeIndex = 255;
  data.Dtmf.PTTIDMode = 9;
  data.Dtmf.OwnID = "4";
  const DTMFRecord erased = data.Dtmf;
  // Building the view must leave the record untouched, as the next check proves.
  const DtmfEditorView v = DtmfViewOfRecord(erased);
  EXPECT_EQ(data.Dtmf, erased);
  // Values the lists cannot show map to position 0. The own ID "4" is shown padded to "400".
  EXPECT_EQ(v.ani, 0);
  EXPECT_EQ(v.sendTime, 0);
  EXPECT_EQ(v.pttIdMode, 0);
  EXPECT_EQ(v.ownId, "400");
  // The erased separator code 14 shows at position 4.
  EXPECT_EQ(v.separator, 4);  // "*"
  EXPECT_EQ(v.group, 0);      // off
  EXPECT_EQ(v.preSendDelay, 0);
  EXPECT_EQ(v.resetTime, 0);
  EXPECT_EQ(v.postSendDelay, 0);
  EXPECT_EQ(v.pause, 0);
  EXPECT_FALSE(v.sideTone);

  // Positions and their values.
  struct Case {
    const char* what;
    void (*set)(DTMFRecord&);
    void (*check)(const DtmfEditorView&);
    // Tells whether rebuilding the record from its view gives back the same values.
    bool shownAsIs = true;
  };
  // Group positions run from code 10 at 1 to code 15 at 6, and code 255 is position 0, off. Code 9
  // has no position.
  const Case cases[] = {
      {"group A", [](DTMFRecord& r) { r.GroupCode = 10; },
       [](const DtmfEditorView& w) { EXPECT_EQ(w.group, 1); }},
      {"group #", [](DTMFRecord& r) { r.GroupCode = 15; },
       [](const DtmfEditorView& w) { EXPECT_EQ(w.group, 6); }},
      {"group 9", [](DTMFRecord& r) { r.GroupCode = 9; },
       [](const DtmfEditorView& w) { EXPECT_EQ(w.group, 0); }, false},
      {"pause 5", [](DTMFRecord& r) { r.PauseTime = 5; },
       [](const DtmfEditorView& w) { EXPECT_EQ(w.pause, 1); }},
      {"pause 75", [](DTMFRecord& r) { r.PauseTime = 75; },
       [](const DtmfEditorView& w) { EXPECT_EQ(w.pause, 71); }},
      {"pause 4", [](DTMFRecord& r) { r.PauseTime = 4; },
       [](const DtmfEditorView& w) { EXPECT_EQ(w.pause, 0); }, false},
      {"pre-send 250", [](DTMFRecord& r) { r.PreSendDelay = 250; },
       [](const DtmfEditorView& w) { EXPECT_EQ(w.preSendDelay, 249); }},
      {"reset 250", [](DTMFRecord& r) { r.ResetTime = 250; },
       [](const DtmfEditorView& w) { EXPECT_EQ(w.resetTime, 250); }},
      {"codes", [](DTMFRecord& r) { r.StunCode = DtmfCodeFromShown("1*#"); },
       [](const DtmfEditorView& w) { EXPECT_EQ(w.codes[kDtmfStunField], "1*#"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DTMFRecord r;
    c.set(r);
    const DtmfEditorView w = DtmfViewOfRecord(r);
    c.check(w);
    // The rebuilt record matches only when the value had a position of its own.
    EXPECT_EQ(SameValues(DtmfRecordOfView(w, r), r), c.shownAsIs);
  }

  // What the lists cannot show is stored as the item they fall back to, on OK only.
  DTMFRecord odd;
  odd.GroupCode = 9;
  odd.PauseTime = 4;
  // Group 9 falls back to off, stored as 255, and pause 4 falls back to the first pause item,
  // stored as 0.
  EXPECT_EQ(DtmfRecordOfView(DtmfViewOfRecord(odd), odd).GroupCode, 255);
  EXPECT_EQ(DtmfRecordOfView(DtmfViewOfRecord(odd), odd).PauseTime, 0);
  // A group code off stays off; the default record comes back whole.
  DTMFRecord off;
  off.GroupCode = 255;
  EXPECT_EQ(DtmfRecordOfView(DtmfViewOfRecord(off), off).GroupCode, 255);
  // The default record must pass through the view unchanged.
  EXPECT_TRUE(
      SameValues(DtmfRecordOfView(DtmfViewOfRecord(DTMFRecord{}), DTMFRecord{}), DTMFRecord{}));
  // Lists the positions point into.
  EXPECT_EQ(DtmfFirstDigitItems().size(), 251u);
  EXPECT_EQ(DtmfFirstDigitItems()[250], "2500");
  EXPECT_EQ(DtmfDelayItems().front(), "10");
  // There are 250 delay items, starting at "10".
  EXPECT_EQ(DtmfDelayItems().size(), 250u);
  EXPECT_EQ(DtmfResetItems()[15], "1.5");
  EXPECT_EQ(DtmfResetItems().size(), 251u);
  // There are 71 pause items: times 5 to 75, matching the positions above.
  EXPECT_EQ(DtmfPauseNumbers().size(), 71u);
}

}  // namespace
}  // namespace tr716
