// The link against a radio whose answers are damaged on the way: dropped, cut short,
// lengthened with stray bytes, one byte changed, or held back past the time-out. The
// program's frames reach the simulated radio intact, so the radio's memory is the truth. A
// transfer reported as successful has read exactly the radio's memory, or left the radio
// holding exactly the image written; none runs for ever.
//
// Input: byte 0 picks read or write and how many Retry answers the user gives; then three
// bytes per frame the program sends (what happens to the answer, where, with what).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "image/encode_all.h"
#include "image/workspace.h"
#include "link/link_session.h"
#include "link/serial_port.h"
#include "link/transfer.h"
#include "model/radio_image.h"
#include "model/user_prompts.h"
#include "sim/sim_memory.h"
#include "sim/sim_radio.h"

namespace {

using namespace tr716;

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// The cable: the echo and the radio's answer come back, damaged as the input says.
class DamagingPort final : public SerialPort {
 public:
  DamagingPort(sim::SimRadio& radio, Input& input) : radio_(radio), input_(input) {}

  Status Open(const std::string& name) override {
    name_ = name;
    open_ = true;
    pending_.clear();
    return {};
  }
  void Close() override {
    open_ = false;
    pending_.clear();
  }
  bool IsOpen() const override { return open_; }
  void DropBuffers() override { pending_.clear(); }
  void SetReceiveThreshold(std::size_t count) override {
    threshold_ = std::max<std::size_t>(count, 1);
  }
  std::string Name() const override { return name_; }

  Status Write(std::span<const std::uint8_t> frame) override {
    if (!open_) return MakeError(name_ + ": not open");
    std::vector<std::uint8_t> line(frame.begin(), frame.end());  // the echo
    for (std::uint8_t b : frame)
      if (auto reply = radio_.Receive(b); reply && !reply->hangUp)
        line.insert(line.end(), reply->bytes.begin(), reply->bytes.end());
    const std::uint8_t what = input_.Next(), where = input_.Next(), with = input_.Next();
    const std::size_t at = line.empty() ? 0 : where % line.size();
    late_ = false;
    switch (what % 10) {
      case 5: line.resize(frame.size()); break;  // the answer is lost
      case 6: line.resize(at); break;            // cut short
      case 7:                                    // stray bytes after it
        for (int i = 0; i <= with % 4; ++i) line.push_back(input_.Next());
        break;
      case 8:
        if (!line.empty()) line[at] ^= static_cast<std::uint8_t>(with | 1);
        break;
      case 9: late_ = true; break;  // after the program's time-out
      default: break;               // as sent
    }
    pending_ = std::move(line);
    return {};
  }

  // One event on the line: true when the bytes were handed over.
  bool Deliver() {
    if (!open_ || late_ || pending_.size() < threshold_ || !listener_) return false;
    const std::vector<std::uint8_t> bytes = std::move(pending_);
    pending_.clear();
    listener_->OnBytesReceived(bytes);
    return true;
  }
  // The time-out came first: a late answer arrives now, to whatever the program does next.
  void AfterTimeout() { late_ = false; }

 private:
  sim::SimRadio& radio_;
  Input& input_;
  std::string name_;
  bool open_ = false;
  bool late_ = false;
  std::size_t threshold_ = 1;
  std::vector<std::uint8_t> pending_;
};

class RetryThenCancel : public UserPrompts {
 public:
  explicit RetryThenCancel(int retries) : retries_(retries) {}
  PromptAnswer Ask(const Prompt& prompt) override {
    if (prompt.buttons == PromptButtons::RetryCancel)
      return retries_-- > 0 ? PromptAnswer::Retry : PromptAnswer::Cancel;
    return prompt.buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Ok;
  }

 private:
  int retries_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  const std::uint8_t setup = input.Next();
  const bool write = setup & 1;
  RetryThenCancel prompts((setup >> 1) & 3);

  const RadioImage demo = sim::DemoMemory({});
  sim::SimRadio radio({}, demo);
  DamagingPort port(radio, input);
  ManualResponseTimer timer;

  Workspace ws;
  ws.Language.LanguageDir = TR716_LANGUAGE_DIR;
  ws.Prompts = &prompts;
  ResetDataSet(ws);
  ws.Data = sim::DemoDataSet(49);
  if (write) ws.Data.Channels.resize(3);  // differs from what the radio holds

  LinkOutcome outcome;
  LinkEvents events;
  events.finished = [&](const LinkOutcome& o) { outcome = o; };
  TransferOptions options;
  options.portName = "fuzz";
  options.confirm = false;
  TransferStart start = write ? BeginWrite(ws, port, timer, options, events)
                              : BeginRead(ws, port, timer, options, events);
  FUZZ_CHECK(start.session != nullptr);
  start.session->SendProgram();
  // A clean transfer takes about 2,100 events; every try of every frame at most a few more.
  for (int events = 0; start.session->Active() && events < 200'000; ++events) {
    if (port.Deliver()) continue;
    FUZZ_CHECK(timer.IsActive());  // waiting with no time-out running would wait for ever
    timer.Fire();
    port.AfterTimeout();
  }
  FUZZ_CHECK(!start.session->Active());
  FUZZ_CHECK(outcome.finished);
  if (!outcome.success) return 0;
  if (write)
    FUZZ_CHECK(std::equal(ws.Image.bytes.begin() + 0x100, ws.Image.bytes.end(),
                          radio.Memory().bytes.begin() + 0x100));
  else
    FUZZ_CHECK(std::equal(ws.Image.bytes.begin() + 0x10, ws.Image.bytes.end(),
                          radio.Memory().bytes.begin() + 0x10));
  return 0;
}
