/*
 * Gives each data-file test a scratch folder under the system temp directory that holds data/Init,
 * points a Workspace's data directory at it and sends its prompts to a ScriptedPrompts member.
 * After the test it restores owner permissions on everything inside and removes the folder. Read
 * and Write move whole files as raw bytes. FilledDataSet builds a RadioDataSet whose values come
 * from loop indexes, so neighbouring records differ.
 */
#pragma once
// Shared by the data-file tests: a scratch folder per test, a workspace whose prompts are
// recorded, and a data set with every record filled.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/scripted_prompts.h"
#include "image/data_set.h"
#include "image/encode_all.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "model/value_encodings.h"
#include "signalling/dtmf.h"
#include "signalling/two_tone.h"

namespace tr716::testing {

class DataFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id, suite name and test name go into the folder name so that tests and parallel
    // processes get separate folders; for example pid 4242, suite DataFilesTest and test Saves
    // give tr716_files_4242_DataFilesTest_Saves.
    dir = std::filesystem::temp_directory_path() /
          ("tr716_files_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
           info->name());
    // Leftovers from an earlier run with the same name are removed first. create_directories then
    // builds dir, data and Init in one call.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data" / "Init");
    ws.Paths.DataDir = dir / "data";
    // The workspace keeps only the address of prompts. ws is declared after prompts, so it is
    // destroyed first.
    ws.Prompts = &prompts;
  }
  // Every call here uses the error_code overloads, so teardown does not throw when the folder is
  // missing or partly unreadable. The folder itself regains its permissions before the iterator
  // descends, so a test that removed them does not stop remove_all.
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir, ec);
  }

  // Reads the whole file in binary mode, so bytes such as NUL or 0xE9 come back unchanged. A file
  // that cannot be opened yields an empty string.
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete when Write returns.
    std::ofstream(file, std::ios::binary) << bytes;
  }

  std::filesystem::path dir;
  ScriptedPrompts prompts;
  Workspace ws;
};

// 203 channels and every record away from its defaults, with values the radio takes, texts
// with a Latin-1 character and a NUL-ended name among them.
inline RadioDataSet FilledDataSet(std::int16_t band = 49) {
  RadioDataSet d;
  d.BandCode = band;
  // Field f gets the first f % 15 characters of the shown string. Field 0 is empty, field 1 is "0"
  // and field 16 wraps back to "0". The '#' is never reached.
  for (int f = 0; f < kDtmfCodeFields; ++f)
    DtmfCodeField(d.Dtmf, f) =
        DtmfCodeFromShown(std::string("0123456789ABCD*#", static_cast<std::size_t>(f % 15)));
  d.Dtmf.ANIEnable = 1;
  d.Dtmf.SendTimeIndex = 4;
  d.Dtmf.OwnID = "987";
  d.Dtmf.SeparatorCode = 15;
  d.Dtmf.GroupCode = 255;
  d.Dtmf.PauseTime = 75;
  d.Dtmf.SideTone = 1;
  for (std::size_t k = 0; k < kTwoToneCalls; ++k) {
    const auto n = static_cast<std::uint16_t>(k);
    // Every third call (k = 0, 3, 6, ...) gets 1 in its first member, and the numeric members are
    // offset by k. Entry 4's name is the single byte 0xC4.
    d.TwoTone.CallList[k] = {static_cast<std::int16_t>(k % 3 == 0),
                             static_cast<std::uint16_t>(600 + n),
                             n,
                             static_cast<std::uint16_t>(10000 + n),
                             n,
                             k == 4 ? "\xC4" : "T" + std::to_string(k)};
  }
  d.TwoTone.PairIndex = 13;
  d.TwoTone.ToneB = 9281;
  d.TwoTone.FirstTone = 9281;
  d.TwoTone.FirstCount = 5171;
  d.TwoTone.Setting3 = 20;
  {
    FiveToneRecord& f = d.FiveTone;
    f.KeptByte = 3;
    f.DecodeResponse = 1;
    f.Standard = 9;
    f.OwnID = "54321";
    f.OwnIDLength = 5;
    f.ToneDuration = 4;
    f.ResetTime = 25;
    f.PauseCode = 12;
    f.ANISeparator = 10;
    // Each member is derived from i; for example i = 2 gives {2, 2, 5, "122", "I2"}.
    for (std::size_t i = 0; i < f.InfoCodes.size(); ++i)
      f.InfoCodes[i] = {static_cast<std::uint8_t>(i % 7), static_cast<std::uint8_t>(i % 3),
                        static_cast<std::uint8_t>(i + 3), std::to_string(100 + i * 11),
                        "I" + std::to_string(i)};
    f.PTTIDBegin = {0, 0, 6, 7, 10, "E654321", ""};
    f.PTTIDEnd = {0, 0, 2, 24, 3, std::string(24, 'A'), ""};
    // Only even entries are filled and odd ones keep their defaults. For example, k = 4 gives code
    // "10028", length 5, third member 4, fifth member 7 and name "Caf\xE9".
    for (std::size_t k = 0; k < f.CallList.size(); k += 2) {
      const std::string code = std::to_string(10000 + k * 7);
      f.CallList[k] = {0,
                       0,
                       static_cast<std::uint8_t>(k % 14),
                       static_cast<std::uint8_t>(code.size()),
                       static_cast<std::uint8_t>(3 + k % 8),
                       code,
                       k == 4 ? "Caf\xE9" : "C" + std::to_string(k)};
    }
    // The length-3 constructor keeps the embedded NUL, which constructing from the literal alone
    // would cut off.
    f.CallList[6].Name = std::string("AB\0", 3);
  }
  for (int n = 1; n <= 203; ++n) {
    ChannelRecord c = BlankChannel(n);
    const int i = n - 1;
    c.InUse = 1;
    c.ScanSkip = static_cast<std::int16_t>(n % 2);
    // The receive frequency steps by 0.0125 from 430.0; channel 3 (i = 2) gets 430.025.
    c.RxFreq = FrequencyField::FromRecord(ToFreqDigits(FormatFixed(430.0 + 0.0125 * i, 3, 5)));
    c.TxOffset = FrequencyField::FromRecord("000500000");
    // Channel 7's name has an embedded NUL and channel 8's name ends with the Latin-1 byte 0xE9.
    c.Name = n == 7 ? std::string("AB\0", 3) : n == 8 ? "Caf\xE9" : "CH" + std::to_string(n);
    c.StepIndex = static_cast<std::int16_t>(i % 10);
    c.TxInhibit = static_cast<std::int16_t>(i % 2);
    c.Bandwidth = static_cast<std::int16_t>(i % 3);
    c.TxDcsInvert = static_cast<std::int16_t>((i / 2) % 2);
    // The code stays within 0 to 511, and the High field is 1 exactly when it is 256 or more; for
    // example i = 90 gives 270 and high 1.
    c.TxDcs = static_cast<std::int16_t>((i * 3) % 512);
    c.TxDcsHigh = static_cast<std::int16_t>(c.TxDcs / 256);
    c.RxDcs = static_cast<std::int16_t>((i * 5) % 512);
    c.RxDcsHigh = static_cast<std::int16_t>(c.RxDcs / 256);
    c.OffsetDir = static_cast<std::int16_t>(i % 3);
    c.TxPower = static_cast<std::int16_t>(i % 3);
    c.Talkaround = static_cast<std::int16_t>((i / 3) % 2);
    c.RxDcsInvert = static_cast<std::int16_t>((i / 4) % 2);
    c.Compander = static_cast<std::int16_t>((i / 5) % 2);
    c.TxToneMode = static_cast<std::int16_t>(i % 3);
    c.RxToneMode = static_cast<std::int16_t>((i + 1) % 3);
    c.TxCtcss = static_cast<std::int16_t>(i % 50);
    c.RxCtcss = static_cast<std::int16_t>((i + 7) % 50);
    c.SignalType = static_cast<std::int16_t>(i % 4);
    c.TwoToneEntry = static_cast<std::int16_t>(i % 32);
    c.FiveToneEntry = static_cast<std::int16_t>(i % 100);
    c.PttId = static_cast<std::int16_t>(i % 2);
    c.Reverse = static_cast<std::int16_t>((i / 6) % 2);
    c.Scrambler = static_cast<std::int16_t>(i % 2);
    c.DtmfPttId = static_cast<std::int16_t>(i % 4);
    c.FiveTonePttId = static_cast<std::int16_t>((i + 1) % 4);
    c.SquelchMode = static_cast<std::int16_t>(i % 5);
    c.DtmfCode = static_cast<std::int16_t>(i % 16);
    c.BusyLock = static_cast<std::int16_t>(i % 3);
    c.Spare6 = static_cast<std::int16_t>(i % 7);
    c.PttIdDecode = static_cast<std::int16_t>((i / 7) % 2);
    c.Spare1 = -1;
    c.Spare5 = 300;
    c.ExtraDisplay = static_cast<std::int16_t>(i % 4);
    // Channels 201 to 203 keep the code from BlankChannel. The others get a prefix of "1A2B3" of
    // length 1 to 5; for example n = 3 gives "1A2".
    if (n <= 200) c.ChannelCode = std::string("1A2B3").substr(0, 1 + i % 5);
    d.Channels.push_back(c);
  }
  d.Option.OptionList0 = 1;
  d.Option.OptionList5 = 1;
  d.Option.OptionList13 = 1;
  d.Option.TailElimination = 1;
  d.Option.PowerOnText = "Hi\xE9";
  d.Option.PasswordOn = 1;
  d.Option.PowerOnPassword = "123456";
  d.MonitorLock = 1;
  d.BandSwitchUnlock = 1;
  d.Scan.ScanMode = 1;
  d.Scan.PriorityChannel1 = 3;
  d.Scan.PriorityChannel2 = 9;
  d.Scan.ScanWaitTime = 4;
  d.Alert.AlarmMode = 2;
  d.Alert.AlarmChannel = 5;
  d.Alert.LoneWorkTime = 9;
  d.DecodeTime = 5;
  // Each entry is indexed by its position, with codes counting up from "10000" and names from
  // "N0".
  for (std::size_t i = 0; i < d.CommBook.size(); ++i) {
    d.CommBook[i].index = static_cast<std::int16_t>(i);
    d.CommBook[i].code = std::to_string(10000 + i);
    d.CommBook[i].name = "N" + std::to_string(i);
  }
  return d;
}

}  // namespace tr716::testing
