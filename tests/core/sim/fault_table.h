#pragma once
// One table of transfers against the simulated radio, clean and with faults, and what each
// must end in. It runs against both port implementations: the in-memory pipe on a virtual
// clock (test_sim) and the Qt serial adapter on a pseudo-terminal (test_integration), so
// that the two cannot drift apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/link/link_fixture.h"
#include "image/workspace.h"
#include "link/link_session.h"
#include "model/radio_image.h"
#include "model/user_prompts.h"
#include "model/value_encodings.h"
#include "sim/sim_memory.h"
#include "sim/sim_radio.h"

namespace tr716::testing {

// Requests of a transfer, counted from 1: 1 handshake, 2 identification, 3 password block,
// 4 the first block, 4 + n block n, then "END".
inline constexpr int kFirstBlock = 4;
inline constexpr int kMiddleBlock = kFirstBlock + 20;  // some block in the middle

struct FaultCase {
  const char* what;
  LinkOperation op;
  std::vector<sim::Fault> faults;
  std::vector<PromptAnswer> answers;  // to the Retry/Cancel questions
  bool success;
  int questions;  // Retry/Cancel questions asked
};
// CTest lists a case by what it is about, not by its bytes.
inline void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }
inline std::ostream& operator<<(std::ostream& os, const FaultCase& c) { return os << c.what; }

inline std::vector<FaultCase> FaultTable() {
  using Op = LinkOperation;
  using FK = sim::FaultKind;
  using PA = PromptAnswer;
  constexpr int b = kMiddleBlock;
  return {
      {"clean read", Op::Read, {}, {}, true, 0},
      {"clean write", Op::Write, {}, {}, true, 0},
      {"clean identity read", Op::IdentityRead, {}, {}, true, 0},
      {"one lost answer", Op::Read, {{FK::NoAnswer, b, 1}}, {}, true, 0},
      {"one bad checksum", Op::Read, {{FK::BadChecksum, b, 1}}, {}, true, 0},
      {"one wrong address", Op::Read, {{FK::WrongAddress, b, 1}}, {}, true, 0},
      {"one short answer", Op::Write, {{FK::WrongLength, b, 1}}, {}, true, 0},
      {"noise before an answer", Op::Read, {{FK::Noise, b, 2}}, {}, true, 0},
      {"late answer", Op::Read, {{FK::Late, b, 1}}, {}, true, 0},
      {"late acknowledgement", Op::Write, {{FK::Late, b, 1}}, {}, true, 0},
      {"send again while writing", Op::Write, {{FK::SendAgain, b, 5}}, {}, true, 0},
      {"send again while reading", Op::Read, {{FK::SendAgain, b, 2}}, {}, true, 0},
      {"lost handshakes", Op::Read, {{FK::NoAnswer, 1, 2}}, {}, true, 0},
      {"block lost three times, Retry", Op::Read, {{FK::BadChecksum, b, 3}}, {PA::Retry}, true, 1},
      {"block lost three times, Cancel",
       Op::Read,
       {{FK::BadChecksum, b, 3}},
       {PA::Cancel},
       false,
       1},
      {"write block lost three times, Retry",
       Op::Write,
       {{FK::NoAnswer, b, 3}},
       {PA::Retry},
       true,
       1},
      {"write block lost three times, Cancel",
       Op::Write,
       {{FK::NoAnswer, b, 3}},
       {PA::Cancel},
       false,
       1},
      {"identity read never asks", Op::IdentityRead, {{FK::NoAnswer, b - 15, 3}}, {}, false, 0},
      {"radio silent", Op::Write, {{FK::NoAnswer, 1, 1000}}, {PA::Retry, PA::Cancel}, false, 2},
      {"radio silent for ever", Op::Write, {{FK::NoAnswer, 1, 2147483647}}, {}, false, 1},
      {"hang-up while reading", Op::Read, {{FK::HangUp, b, 1}}, {}, false, 0},
      {"hang-up while writing", Op::Write, {{FK::HangUp, b, 1}}, {}, false, 0},
  };
}

// The workspace a transfer starts from: a data set of its own, as if opened from a file.
inline RadioDataSet PrepareOwnDataSet(Workspace& ws) {
  ws.Data = sim::DemoDataSet(49);
  ws.Data.Channels.resize(3);
  ws.Data.Channels[1].Name = "Mine";
  ws.Saved = ws.Data;
  ws.DataFileName = "mine.dat";
  ws.NeverSaved = false;
  return ws.Data;
}

// What the radio and the program look like once the transfer has ended.
struct TransferEnd {
  LinkOutcome outcome;
  bool portOpen = false;
  RadioImage radioBefore, radioAfter;
  std::vector<sim::RequestRecord> history;
};

// Each transfer ends correct, or in a reported failure that changed nothing of the data.
inline void CheckTransferEnd(const FaultCase& c, const Workspace& ws, const RadioDataSet& mine,
                             const ScriptedPrompts& prompts, const TransferEnd& end) {
  ASSERT_TRUE(end.outcome.finished);
  EXPECT_EQ(end.outcome.success, c.success) << end.outcome.reason;
  EXPECT_EQ(std::any_of(end.history.begin(), end.history.end(),
                        [](const auto& r) { return r.fault.has_value(); }),
            !c.faults.empty());
  EXPECT_EQ(prompts.Count(PromptButtons::RetryCancel), c.questions);
  EXPECT_FALSE(end.portOpen);
  const auto& image = ws.Image.bytes;
  const auto& radio = end.radioAfter.bytes;
  if (c.success && c.op == LinkOperation::Read) {
    EXPECT_TRUE(std::equal(image.begin() + 0x10, image.end(), radio.begin() + 0x10));
    EXPECT_EQ(ws.Data.Channels.size(), sim::DemoDataSet(49).Channels.size());
    EXPECT_EQ(TrimFixed(ws.Data.Channels[0].Name), "Base");
    EXPECT_EQ(ws.DataFileName, "new.dat");
    EXPECT_EQ(ws.Embedded.Seller, sim::DemoEmbeddedInfo(49).Seller);
  } else if (c.success && c.op == LinkOperation::Write) {
    EXPECT_TRUE(std::equal(image.begin() + 0x100, image.end(), radio.begin() + 0x100));
    EXPECT_TRUE(std::equal(end.radioBefore.bytes.begin(), end.radioBefore.bytes.begin() + 0x100,
                           radio.begin()));  // identity area untouched
  } else if (c.success) {
    EXPECT_EQ(ws.Embedded.SerialNumber, sim::DemoEmbeddedInfo(49).SerialNumber);
  }
  if (!c.success || c.op != LinkOperation::Read) {
    // Whatever happened on the line, the records, the file name and the saved copy stay.
    EXPECT_TRUE(SameData(ws.Data, mine));
    EXPECT_TRUE(SameData(ws.Saved, mine));
    EXPECT_EQ(ws.DataFileName, "mine.dat");
    EXPECT_FALSE(ws.NeverSaved);
  }
  if (!c.success) {
    EXPECT_FALSE(end.outcome.reason.empty());
    if (c.op != LinkOperation::IdentityRead) {
      const CatalogText& failed =
          c.op == LinkOperation::Read ? texts::kReadFailed : texts::kWriteFailed;
      EXPECT_EQ(end.outcome.failure.message.text, ws.LangText(failed));
    }
    // Failures come back in the outcome; the link shows only its questions.
    EXPECT_EQ(prompts.Count(PromptButtons::Ok), 0);
  }
  const bool hangUp = std::any_of(c.faults.begin(), c.faults.end(), [](const sim::Fault& f) {
    return f.kind == sim::FaultKind::HangUp;
  });
  if (hangUp)
    EXPECT_NE(end.outcome.reason.find("connection lost"), std::string::npos) << end.outcome.reason;
}

}  // namespace tr716::testing
