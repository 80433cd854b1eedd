#pragma once
// The progress of reads and writes on the terminal: one line per port on standard error,
// redrawn in place as blocks go by ("ttyUSB0  [#####-----]  52%  8.3/16.0 KiB  0:13 left").
// Nothing is drawn when standard error is not a terminal or --quiet was given, so scripts and
// logs see only the final lines.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tr716::cli {

// One port's line. `left` is empty until the time left can be told.
std::string ProgressText(std::string_view port, std::int64_t done, std::int64_t whole,
                         std::optional<std::chrono::seconds> left);

// Whether progress lines go to `stream`: a terminal that can move its cursor, and not --quiet.
bool WantsProgress(std::FILE* stream, bool quiet);

class ProgressBoard {
 public:
  using Clock = std::chrono::steady_clock;

  ProgressBoard(std::vector<std::string> ports, bool enabled, std::FILE* out = stderr);
  ~ProgressBoard();
  ProgressBoard(const ProgressBoard&) = delete;
  ProgressBoard& operator=(const ProgressBoard&) = delete;

  // Row `row` has moved `done` of `whole` bytes; the first block of a row starts its clock.
  void Update(std::size_t row, std::int64_t done, std::int64_t whole, Clock::time_point now);
  void Update(std::size_t row, std::int64_t done, std::int64_t whole) {
    Update(row, done, whole, Clock::now());
  }
  // Row `row`'s transfer has succeeded: its line shows the whole.
  void Complete(std::size_t row);
  // Something else is about to be printed: the lines drawn so far stay, the next update draws
  // them again below it.
  void Suspend();
  // The transfers are over: the last drawn lines stay on the terminal.
  void Finish() { Suspend(); }

 private:
  struct Row {
    std::string port;
    std::int64_t done = 0, whole = 0;
    std::optional<Clock::time_point> start;  // the first block seen, and the bytes it brought
    std::int64_t startDone = 0;
    std::optional<std::chrono::seconds> left;
  };
  void Draw();

  std::vector<Row> rows_;
  bool enabled_;
  std::FILE* out_;
  bool drawn_ = false;  // the rows stand on the terminal, the cursor at the end of the last
};

}  // namespace tr716::cli
