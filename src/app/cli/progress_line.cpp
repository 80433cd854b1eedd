/*
 * Formats and redraws the per-port transfer lines. ProgressText builds one line. ProgressBoard
 * keeps a Row per port, and Update records each report and estimates the time left from the rate
 * since the row's clock started. Draw rewrites all rows in place, and Suspend leaves the block
 * behind with a newline so that the next Draw starts a fresh block below it.
 */
#include "progress_line.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "cli_common.h"

namespace tr716::cli {

namespace {
constexpr int kBarWidth = 20;

std::string KiB(std::int64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / 1024.0);
  return text;
}
}  // namespace

std::string ProgressText(std::string_view port, std::int64_t done, std::int64_t whole,
                         std::optional<std::chrono::seconds> left) {
  if (whole <= 0) return Printable(port) + "  waiting for the radio";
  if (done < 0) done = 0;
  if (done > whole) done = whole;
  // Counts are clamped to 0..whole above, so percent stays within 0–100; e.g. 8500 of 16384 bytes
  // gives 51% (rounded down), 10 of 20 bar marks and "8.3/16.0 KiB".
  const int percent = static_cast<int>(done * 100 / whole);
  const int filled = static_cast<int>(done * kBarWidth / whole);
  std::string line = Printable(port) + "  [" + std::string(std::size_t(filled), '#') +
                     std::string(std::size_t(kBarWidth - filled), '-') + "]  ";
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "%3d%%  %s/%s KiB", percent, KiB(done).c_str(),
                KiB(whole).c_str());
  line += numbers;
  if (done == whole) {
    line += "  done";
  } else if (left) {
    const long long s = left->count();
    std::snprintf(numbers, sizeof numbers, "  %lld:%02lld left", s / 60, s % 60);
    line += numbers;
  }
  return line;
}

bool WantsProgress(std::FILE* stream, bool quiet) {
  if (quiet || !::isatty(::fileno(stream))) return false;
  const char* term = std::getenv("TERM");
  return !(term && std::strcmp(term, "dumb") == 0);
}

ProgressBoard::ProgressBoard(std::vector<std::string> ports, bool enabled, std::FILE* out)
    : enabled_(enabled), out_(out) {
  for (std::string& port : ports) rows_.push_back(Row{std::move(port)});
}

ProgressBoard::~ProgressBoard() { Finish(); }

void ProgressBoard::Update(std::size_t row, std::int64_t done, std::int64_t whole,
                           Clock::time_point now) {
  if (!enabled_ || row >= rows_.size()) return;
  Row& r = rows_[row];
  if (!r.start || done < r.done) {  // a restarted transfer starts its clock again
    r.start = now;
    r.startDone = done;
    r.left.reset();
  } else if (done > r.startDone && done < whole) {
    const auto elapsed = std::chrono::duration<double>(now - *r.start).count();
    const double rate = static_cast<double>(done - r.startDone) / elapsed;
    if (elapsed > 0 && rate > 0)
      r.left = std::chrono::seconds(
          static_cast<long long>(static_cast<double>(whole - done) / rate + 0.5));
  }
  r.done = done;
  r.whole = whole;
  Draw();
}

void ProgressBoard::Complete(std::size_t row) {
  if (!enabled_ || row >= rows_.size() || rows_[row].whole <= 0) return;
  rows_[row].done = rows_[row].whole;
  Draw();
}

void ProgressBoard::Draw() {
  std::string text;
  // Back to the first row: the cursor stands at the end of the last one.
  if (drawn_ && rows_.size() > 1) text += "\x1b[" + std::to_string(rows_.size() - 1) + "A";
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& r = rows_[i];
    // The carriage return and erase-to-end-of-line let a shorter line overwrite a longer one drawn
    // before; no newline follows the last row, which keeps the cursor where drawn_ says it is.
    text += "\r" + ProgressText(r.port, r.done, r.whole, r.left) + "\x1b[K";
    if (i + 1 < rows_.size()) text += "\n";
  }
  std::fputs(text.c_str(), out_);
  std::fflush(out_);
  drawn_ = true;
}

void ProgressBoard::Suspend() {
  // The newline moves below the block, and with drawn_ false the next Draw does not move the
  // cursor up over whatever is printed meanwhile.
  if (!drawn_) return;
  std::fputs("\n", out_);
  std::fflush(out_);
  drawn_ = false;
}

}  // namespace tr716::cli
