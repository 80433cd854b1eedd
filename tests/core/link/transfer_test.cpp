// The commands that start a transfer: their questions, the image they prepare, and what
// they leave when they do not start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "files/new_data_set.h"
#include "link_fixture.h"
#include "model/channel_list.h"

namespace tr716 {
namespace {

using testing::Bytes;
using testing::LinkFixture;

using Transfer = LinkFixture;

// Unsaved changes before a read: Yes saves first, No goes on without saving; Cancel, or a
// save that did not happen (its file dialog cancelled, the disk full), stops the read before
// the port is touched, since the read would replace the changes.
TEST_F(Transfer, ReadAsksToSaveChangesThenConfirms) {
  struct Case {
    PromptAnswer save;
    bool saved;  // what the save reports
    PromptAnswer confirm;
    int saves;
    std::size_t questions;
    bool started;
  };
  const Case cases[] = {
      {PromptAnswer::Yes, true, PromptAnswer::Ok, 1, 2, true},
      {PromptAnswer::No, true, PromptAnswer::Ok, 0, 2, true},
      {PromptAnswer::No, true, PromptAnswer::Cancel, 0, 2, false},
      {PromptAnswer::Cancel, true, PromptAnswer::Ok, 0, 1, false},
      {PromptAnswer::Yes, false, PromptAnswer::Ok, 1, 1, false},
  };
  for (const auto& c : cases) {
    ws.Data.Channels.push_back(BlankChannel(5));  // an unsaved change
    prompts.asked.clear();
    prompts.answers = {c.save, c.confirm};
    port.written.clear();
    int saves = 0;
    TransferOptions options;
    options.portName = "ttyTEST";
    options.saveChanges = [&] {
      ++saves;
      return c.saved;
    };
    TransferStart start = BeginRead(ws, port, timer, options, Events());
    EXPECT_EQ(saves, c.saves);
    ASSERT_EQ(prompts.asked.size(), c.questions);
    EXPECT_EQ(prompts.asked[0].buttons, PromptButtons::YesNoCancel);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Warning);
    if (c.questions == 2) {
      EXPECT_EQ(prompts.asked[1].text, Builtin(BuiltinText::ConfirmRead, 1));
      EXPECT_EQ(prompts.asked[1].icon, PromptIcon::Question);
    }
    EXPECT_EQ(start.session != nullptr, c.started);
    EXPECT_EQ(start.declined, !c.started);
    EXPECT_TRUE(start.failure.Empty());   // declined: nothing to tell
    EXPECT_EQ(port.IsOpen(), c.started);  // declined: the port is closed again
    EXPECT_TRUE(port.written.empty());    // the progress dialog sends the first frame
    if (start.session) {
      EXPECT_EQ(ws.Image[0x0100], 0xFF);  // default fill
      start.session->SendProgram();
      EXPECT_EQ(port.Last(), Bytes("PROGRAM"));
      start.session.reset();
    }
  }
}

TEST_F(Transfer, ReadOfAnUnchangedDataSetAsksOnlyForConfirmation) {
  TransferOptions options;
  options.portName = "ttyTEST";
  options.saveChanges = [] { return true; };
  TransferStart start = BeginRead(ws, port, timer, options);
  ASSERT_TRUE(start.session);
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(prompts.asked[0].buttons, PromptButtons::OkCancel);
}

// A port that does not open stops every command before its questions; the command gets the
// failure back, naming the port, for its front end to show, and nothing is shown meanwhile.
TEST_F(Transfer, PortFailureComesBackNamingThePortAndShowsNothing) {
  using Begin = TransferStart (*)(Workspace&, SerialPort&, ResponseTimer&, const TransferOptions&,
                                  LinkEvents);
  struct Case {
    const char* what;
    Begin begin;
  };
  const Case cases[] = {
      {"read", &BeginRead},
      {"write", &BeginWrite},
      {"identity read", &BeginIdentityRead},
      {"write of a prepared image", &BeginWriteOfPreparedImage},
  };
  port.openError = "no such device";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prompts.asked.clear();
    outcomes.clear();
    TransferOptions options;
    options.portName = "ttyUSB3";
    TransferStart start = c.begin(ws, port, timer, options, Events());
    EXPECT_FALSE(start.session);
    EXPECT_FALSE(start.declined);
    EXPECT_EQ(start.error, "ttyUSB3: no such device");
    EXPECT_EQ(start.failure.port, "ttyUSB3");
    EXPECT_EQ(start.failure.message,
              MakeError(ws.LangText(texts::kPortOpenFailed), "ttyUSB3: no such device"));
    EXPECT_TRUE(start.failure.causes.empty());
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(port.written.empty());
  }
}

TEST_F(Transfer, WriteStoppedByAnEncodingErrorSendsNothingAndClosesThePort) {
  ChannelRecord bad = BlankChannel(1);
  bad.InUse = 1;
  bad.RxFreq =
      FrequencyField::FromRecord("04A012500");  // not decimal: the channel encoder refuses it
  ws.Data.Channels = {bad};
  TransferOptions options;
  options.portName = "ttyTEST";
  TransferStart start = BeginWrite(ws, port, timer, options, Events());
  EXPECT_FALSE(start.session);
  EXPECT_TRUE(port.written.empty());
  EXPECT_FALSE(port.IsOpen());
  // The window program shows the message with the detail on a second line; the command-line
  // tool prints the reason on one line. Neither is shown by the command itself.
  const std::string detail = "Channel 0: receive frequency \"04A012500\" is not a frequency";
  EXPECT_EQ(testing::FailureTexts(start.failure),
            std::vector<std::string>{"SetCommDataByFrequencyError\n" + detail});
  EXPECT_EQ(start.error, "SetCommDataByFrequencyError: " + detail);
  EXPECT_EQ(prompts.Count(PromptButtons::Ok), 0);
  EXPECT_TRUE(outcomes.empty());
}

TEST_F(Transfer, WriteEncodesTheDataIntoAFreshImage) {
  ws.Image.bytes.fill(0x55);
  ws.Data.Channels = {DefaultChannel(ws.Identity)};
  TransferOptions options;
  options.portName = "ttyTEST";
  options.confirm = false;
  TransferStart start = BeginWrite(ws, port, timer, options);
  ASSERT_TRUE(start.session);
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_EQ(ws.Image[0x0000], 0x55);  // factory bytes are not the write's business
  EXPECT_EQ(ws.Image[0x03F0], 0xFF);
  EXPECT_EQ(ws.Image[0x2000], 0x00);
  EXPECT_NE(ws.Image[0x2C0], 0x55);  // the VFO is encoded
}

TEST_F(Transfer, IdentityReadStartsAtOnce) {
  TransferOptions options;
  options.portName = "ttyTEST";
  TransferStart start = BeginIdentityRead(ws, port, timer, options, Events());
  ASSERT_TRUE(start.session);
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_EQ(port.Last(), Bytes("PROGRAM"));
  EXPECT_TRUE(timer.IsActive());
}

// A data set read from a radio is in no file: it counts as modified (the next read, New,
// Open and Initialise ask first) until it is saved; a save, an open or a new data set end it.
TEST_F(Transfer, DataReadCountsAsModifiedUntilSaved) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("tr716_link_unsaved_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ws.Paths.DataDir = std::filesystem::path(TR716_SOURCE_DIR) / "data";
  enum class Then { Save, Open, New, Edit };
  for (const Then then : {Then::Save, Then::Open, Then::New, Then::Edit}) {
    outcomes.clear();
    auto s = Prepare(LinkOperation::Read);
    s->SendProgram();
    Run(*s);
    ASSERT_TRUE(outcomes.at(0).success);
    EXPECT_TRUE(ws.NeverSaved);
    EXPECT_TRUE(DataSetModified(ws));

    // The next read asks about the unsaved data first.
    prompts.asked.clear();
    prompts.answers = {PromptAnswer::No, PromptAnswer::Cancel};
    TransferOptions options;
    options.portName = "ttyTEST";
    options.saveChanges = [] { return true; };
    TransferStart next = BeginRead(ws, port, timer, options);
    EXPECT_FALSE(next.session);
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[0].text, SaveBeforeReadText(ws));

    const auto file = dir / "read.dat";
    switch (then) {
      case Then::Save:
        ws.DataFileName = file.string();
        ASSERT_TRUE(SaveDataFile(ws).ok());
        EXPECT_FALSE(DataSetModified(ws));
        break;
      case Then::Open:
        ASSERT_TRUE(OpenDataFile(ws, file).ok());  // saved by the case before
        EXPECT_FALSE(DataSetModified(ws));
        break;
      case Then::New:
        NewDataSet(ws);
        EXPECT_FALSE(DataSetModified(ws));
        break;
      case Then::Edit:
        // An edit undone by hand still leaves the data unsaved.
        ws.Data.Option.PowerOnText[0] ^= 1;
        ws.Data.Option.PowerOnText[0] ^= 1;
        EXPECT_TRUE(DataSetModified(ws));
        break;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tr716
