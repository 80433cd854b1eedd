#pragma once
// A scripted serial port, scripted prompts and a small scripted radio for the protocol
// tests. Nothing here waits: answers are handed in by the test, time-outs fired by hand.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/scripted_prompts.h"
#include "files/data_file.h"
#include "files/data_set_json.h"
#include "image/workspace.h"
#include "link/frames.h"
#include "link/link_session.h"
#include "link/link_texts.h"
#include "link/serial_port.h"
#include "link/transfer.h"

namespace tr716::testing {

inline Frame Bytes(std::string_view text) { return Frame(text.begin(), text.end()); }
inline Frame Concat(Frame a, const Frame& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ScriptedPort : public SerialPort {
 public:
  Status Open(const std::string& name) override {
    name_ = name;
    ++opens;
    if (!openError.empty()) return MakeError(name + ": " + openError);
    open_ = true;
    threshold = 1;
    pending.clear();
    return {};
  }
  void Close() override {
    open_ = false;
    ++closes;
  }
  bool IsOpen() const override { return open_; }
  void DropBuffers() override {
    pending.clear();
    ++drops;
  }
  void SetReceiveThreshold(std::size_t count) override { threshold = count; }
  Status Write(std::span<const std::uint8_t> frame) override {
    if (!open_) return MakeError(name_ + ": not open");
    written.emplace_back(frame.begin(), frame.end());
    answered = false;
    return {};
  }
  std::string Name() const override { return name_; }

  // Bytes arriving; handed over once the threshold is reached, as the port does.
  void Deliver(const Frame& bytes) {
    pending.insert(pending.end(), bytes.begin(), bytes.end());
    if (open_ && listener_ && pending.size() >= threshold) {
      const Frame all = std::move(pending);
      pending.clear();
      listener_->OnBytesReceived(all);
    }
  }
  // The echo of the last frame followed by the radio's answer.
  void Reply(const Frame& answer) {
    answered = true;
    Deliver(Concat(written.back(), answer));
  }
  void Vanish(const std::string& why) {
    open_ = false;
    if (listener_) listener_->OnPortError(name_ + ": " + why);
  }

  const Frame& Last() const { return written.back(); }

  std::vector<Frame> written;
  Frame pending;
  std::size_t threshold = 1;
  bool answered = true;
  std::string openError;
  int opens = 0, closes = 0, drops = 0;

 private:
  bool open_ = false;
  std::string name_;
};

// Prompts for a transfer: the confirmation before it (OK/Cancel) is answered OK unless a test
// scripts it; other questions take the script, then Cancel.
inline ScriptedPrompts LinkPrompts() {
  ScriptedPrompts p;
  p.otherwiseFor[PromptButtons::OkCancel] = PromptAnswer::Ok;
  return p;
}

// A well-behaved radio as a function of the frame received; tests bend single answers.
struct ScriptedRadio {
  RadioImage memory;
  std::string model = "TR-716";
  std::string version = "V300";
  std::uint8_t band = 49;
  std::uint8_t features = 0xE0;
  bool killed = false, stunned = false;
  std::vector<Frame> writes;

  ScriptedRadio() {
    for (std::size_t i = 0; i < kImageSize; ++i)
      memory[i] = static_cast<std::uint8_t>((i * 7 + i / 256) & 0xFF);
    SetPassword("");
  }
  void SetPassword(std::string_view pw) {
    for (std::size_t i = 0; i < 4; ++i)
      memory[0x4C + i] = i < pw.size() ? static_cast<std::uint8_t>(pw[i]) : 0xFF;
  }

  std::optional<Frame> Answer(const Frame& f) {
    if (f == Bytes("PROGRAM") || f == Bytes("FACTORY")) return Frame{0x54, 0x52, 0x06};
    if (f == Bytes("END")) return Frame{0x06};
    if (f == Frame{0x02}) return MakeIdentReply(model, band, version, features, killed, stunned);
    if (f.size() == 4 && f[0] == 0x52) {
      const std::uint16_t a = static_cast<std::uint16_t>((f[1] << 8) | f[2]);
      return DataFrame(a, std::span<const std::uint8_t>(memory.bytes).subspan(a, f[3]));
    }
    if (!f.empty() && f[0] == 0x57) {
      writes.push_back(f);
      const std::uint16_t a = static_cast<std::uint16_t>((f[1] << 8) | f[2]);
      for (std::size_t i = 0; i < f[3]; ++i) memory[a + i] = f[4 + i];
      return Frame{0x06};
    }
    return std::nullopt;
  }
};

// The message boxes a window shows for a failure the link handed back, in order.
inline std::vector<std::string> FailureTexts(const LinkFailure& failure) {
  std::vector<std::string> texts;
  for (const Prompt& message : failure.Messages()) texts.push_back(message.text);
  return texts;
}

// Two data sets hold the same records (compared as their data files store them).
inline bool SameData(const RadioDataSet& a, const RadioDataSet& b) {
  return PackSettingsRecord(a) == PackSettingsRecord(b) && PackChannelFile(a) == PackChannelFile(b);
}

// Two data sets say the same (compared as `tr716 show` prints them: texts as TrimFixed
// gives them), as a data set read back from a radio says what was written.
inline bool SameRecords(const RadioDataSet& a, const RadioDataSet& b) {
  ModelIdentity x, y;
  x.SetBand(a.BandCode);
  y.SetBand(b.BandCode);
  return DataSetToJson(a, x) == DataSetToJson(b, y);
}

inline std::uint16_t AddressOf(const Frame& f) {
  return static_cast<std::uint16_t>((f[1] << 8) | f[2]);
}
inline bool IsReadOf(const Frame& f, std::uint16_t address) {
  return f.size() == 4 && f[0] == 0x52 && AddressOf(f) == address;
}

class LinkFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ws.Language.LanguageDir = std::filesystem::path(TR716_SOURCE_DIR) / "data" / "language";
    ws.Prompts = &prompts;
  }

  // A session for op, prepared on port "ttyTEST".
  std::unique_ptr<LinkSession> Prepare(LinkOperation op) {
    auto s = std::make_unique<LinkSession>(ws, port, timer, op, Events());
    EXPECT_TRUE(s->PrepareTransfer("ttyTEST"));
    return s;
  }
  LinkEvents Events() {
    LinkEvents e;
    e.progress = [this](int p) { progress.push_back(p); };
    e.finished = [this](const LinkOutcome& o) { outcomes.push_back(o); };
    e.flagsChanged = [this] { ++flagEvents; };
    return e;
  }

  // Answers every frame with `answer` (the radio by default) until the session ends; no
  // answer fires the timer. `bend` may replace an answer (nullopt: stay silent).
  using Bend = std::function<std::optional<std::optional<Frame>>(const Frame&)>;
  void Run(LinkSession& s, const Bend& bend = {}, int maxEvents = 200000) {
    for (int i = 0; i < maxEvents && s.Active(); ++i) {
      if (!port.answered && port.IsOpen()) {
        const Frame f = port.Last();
        std::optional<Frame> a;
        std::optional<std::optional<Frame>> bent = bend ? bend(f) : std::nullopt;
        a = bent ? *bent : radio.Answer(f);
        if (a) {
          port.Reply(*a);
          continue;
        }
        port.answered = true;  // silence: wait for the time-out
      }
      if (!timer.Fire()) break;
    }
  }

  Workspace ws;
  ScriptedPrompts prompts = LinkPrompts();
  ScriptedPort port;
  ManualResponseTimer timer;
  ScriptedRadio radio;
  std::vector<int> progress;
  std::vector<LinkOutcome> outcomes;
  int flagEvents = 0;
};

}  // namespace tr716::testing
