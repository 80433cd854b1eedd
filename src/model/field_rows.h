#pragma once
// Every record the data file stores field by field (channel, options, scan, alert, book
// entry, DTMF, 2-tone and 5-tone with their nested codes and call lists) described as one
// table of rows, a row per field, in data-file order. The data file packs and reads the rows,
// the JSON form names its keys after them and takes the values each row allows, and the
// change check walks them, so the three cannot drift apart.
//
// A table is a std::tuple of rows; a row is one of
//   Number     an integer field: its data-file form and the values the radio takes
//   Text       a fixed-width text: its width and, if limited, the characters it may hold
//   FreqText   a channel frequency, held in files and JSON as its fixed-width record text
//   Nested     a record inside the record, with the table of its own rows
//   List       a fixed array of such records
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

#include "base/record_packing.h"
#include "model/frequency.h"
#include "model/value_encodings.h"

namespace tr716::rows {

// How an integer sits in the data file.
enum class Form {
  Int16,    // 16 bits, low byte first (filepack)
  Byte,     // one byte
  HighLow,  // 16 bits, high byte first
  LowHigh,  // 16 bits, low byte first, unsigned
};

inline constexpr std::int64_t kNoOtherValue = -1'000'000;

// How a refusal of a number names its range: the signalling records say "outside 0..14";
// the channel, option, scan, alert and book records, as scripts have always read them,
// "outside the allowed range 0..3".
inline constexpr const char* kOutside = "outside";
inline constexpr const char* kOutsideAllowed = "outside the allowed range";

template <class R, class T>
struct Number {
  const char* name;
  T R::*member;
  Form form;
  std::int64_t low, high;              // what JSON apply takes
  std::int64_t other = kNoOtherValue;  // one value outside low..high it takes too
  const char* outside = kOutside;      // the words before "low..high" in a refusal
  bool counted = true;                 // whether a change to it makes the data set unsaved
};

template <class R>
struct Text {
  const char* name;
  std::string R::*member;
  std::size_t width;
  const char* chars = nullptr;     // the characters it may hold; any single byte when null
  const char* charsWhy = nullptr;  // what a refusal of another character says
};

template <class R>
struct FreqText {
  const char* name;
  FrequencyField R::*member;
  std::size_t width;
};

template <class R, class S, class Rows>
struct Nested {
  const char* name;
  S R::*member;
  const Rows* rows;
};

template <class R, class S, std::size_t N, class Rows>
struct List {
  const char* name;
  std::array<S, N> R::*member;
  const Rows* rows;
  const char* countWhy;  // after "has K entries, ": "there are 16 memories"
};

// Row makers, so that a table reads as a list of fields.
template <class R>
constexpr Number<R, std::int16_t> I16(const char* name, std::int16_t R::*m,
                                      std::int64_t low = -32768, std::int64_t high = 32767,
                                      std::int64_t other = kNoOtherValue) {
  return {name, m, Form::Int16, low, high, other};
}
template <class R>
constexpr Number<R, std::uint8_t> U8(const char* name, std::uint8_t R::*m, std::int64_t low = 0,
                                     std::int64_t high = 255) {
  return {name, m, Form::Byte, low, high};
}
template <class R>
constexpr Number<R, std::uint16_t> HiLo(const char* name, std::uint16_t R::*m) {
  return {name, m, Form::HighLow, 0, 65535};
}
template <class R>
constexpr Number<R, std::uint16_t> LoHi(const char* name, std::uint16_t R::*m) {
  return {name, m, Form::LowHigh, 0, 65535};
}
template <class R>
constexpr Text<R> Txt(const char* name, std::string R::*m, std::size_t width,
                      const char* chars = nullptr, const char* charsWhy = nullptr) {
  return {name, m, width, chars, charsWhy};
}
template <class R>
constexpr FreqText<R> Freq(const char* name, FrequencyField R::*m, std::size_t width) {
  return {name, m, width};
}
// The channel, option, scan, alert and book records' numbers: 16-bit or byte-wide, refused in
// the words kOutsideAllowed.
template <class R>
constexpr Number<R, std::int16_t> Int16Field(const char* name, std::int16_t R::*m,
                                             std::int64_t low = -32768, std::int64_t high = 32767) {
  return {name, m, Form::Int16, low, high, kNoOtherValue, kOutsideAllowed};
}
template <class R>
constexpr Number<R, std::uint8_t> ByteField(const char* name, std::uint8_t R::*m,
                                            std::int64_t low = 0, std::int64_t high = 255) {
  return {name, m, Form::Byte, low, high, kNoOtherValue, kOutsideAllowed};
}
// A number a save keeps but whose change alone does not make the data set unsaved.
template <class R, class T>
constexpr Number<R, T> NotCounted(Number<R, T> row) {
  row.counted = false;
  return row;
}
template <class R, class S, class Rows>
constexpr Nested<R, S, Rows> Rec(const char* name, S R::*m, const Rows& rows) {
  return {name, m, &rows};
}
template <class R, class S, std::size_t N, class Rows>
constexpr List<R, S, N, Rows> Arr(const char* name, std::array<S, N> R::*m, const Rows& rows,
                                  const char* countWhy) {
  return {name, m, &rows, countWhy};
}

// Calls f(row) for every row of a table, in order.
template <class Rows, class F>
constexpr void ForEachRow(const Rows& rows, F&& f) {
  std::apply([&](const auto&... row) { (f(row), ...); }, rows);
}

// ---- data-file size ------------------------------------------------------------------------

template <class Rows>
constexpr std::size_t FileSize(const Rows& rows);

template <class R, class T>
constexpr std::size_t RowSize(const Number<R, T>& row) {
  return row.form == Form::Byte ? 1 : 2;
}
template <class R>
constexpr std::size_t RowSize(const Text<R>& row) {
  return row.width;
}
template <class R>
constexpr std::size_t RowSize(const FreqText<R>& row) {
  return row.width;
}
template <class R, class S, class Rows>
constexpr std::size_t RowSize(const Nested<R, S, Rows>& row) {
  return FileSize(*row.rows);
}
template <class R, class S, std::size_t N, class Rows>
constexpr std::size_t RowSize(const List<R, S, N, Rows>& row) {
  return N * FileSize(*row.rows);
}

template <class Rows>
constexpr std::size_t FileSize(const Rows& rows) {
  std::size_t size = 0;
  ForEachRow(rows, [&](const auto& row) { size += RowSize(row); });
  return size;
}

// ---- data file -----------------------------------------------------------------------------

template <class R, class Rows>
void Pack(filepack::Writer& out, const R& record, const Rows& rows);
template <class R, class Rows>
void Unpack(filepack::Reader& in, R& record, const Rows& rows);

template <class R, class T>
void PackRow(filepack::Writer& out, const R& record, const Number<R, T>& row) {
  const auto v = record.*row.member;
  const auto u = static_cast<std::uint16_t>(v);
  switch (row.form) {
    case Form::Int16: out.Int16(static_cast<std::int16_t>(v)); break;
    case Form::Byte: out.Byte(static_cast<std::uint8_t>(v)); break;
    case Form::HighLow:
      out.Byte(static_cast<std::uint8_t>(u >> 8));
      out.Byte(static_cast<std::uint8_t>(u & 0xFF));
      break;
    case Form::LowHigh:
      out.Byte(static_cast<std::uint8_t>(u & 0xFF));
      out.Byte(static_cast<std::uint8_t>(u >> 8));
      break;
  }
}
template <class R>
void PackRow(filepack::Writer& out, const R& record, const Text<R>& row) {
  out.Text(record.*row.member, row.width);
}
template <class R>
void PackRow(filepack::Writer& out, const R& record, const FreqText<R>& row) {
  out.Text((record.*row.member).Record(), row.width);
}
template <class R, class S, class Rows>
void PackRow(filepack::Writer& out, const R& record, const Nested<R, S, Rows>& row) {
  Pack(out, record.*row.member, *row.rows);
}
template <class R, class S, std::size_t N, class Rows>
void PackRow(filepack::Writer& out, const R& record, const List<R, S, N, Rows>& row) {
  for (const S& item : record.*row.member) Pack(out, item, *row.rows);
}

template <class R, class T>
void UnpackRow(filepack::Reader& in, R& record, const Number<R, T>& row) {
  switch (row.form) {
    case Form::Int16: record.*row.member = static_cast<T>(in.Int16()); break;
    case Form::Byte: record.*row.member = static_cast<T>(in.Byte()); break;
    case Form::HighLow: {
      const std::uint16_t hi = in.Byte();
      record.*row.member = static_cast<T>(hi << 8 | in.Byte());
      break;
    }
    case Form::LowHigh: {
      const std::uint16_t lo = in.Byte();
      record.*row.member = static_cast<T>(lo | in.Byte() << 8);
      break;
    }
  }
}
template <class R>
void UnpackRow(filepack::Reader& in, R& record, const Text<R>& row) {
  record.*row.member = in.Text(row.width);
}
template <class R>
void UnpackRow(filepack::Reader& in, R& record, const FreqText<R>& row) {
  record.*row.member = FrequencyField::FromRecord(in.Text(row.width));
}
template <class R, class S, class Rows>
void UnpackRow(filepack::Reader& in, R& record, const Nested<R, S, Rows>& row) {
  Unpack(in, record.*row.member, *row.rows);
}
template <class R, class S, std::size_t N, class Rows>
void UnpackRow(filepack::Reader& in, R& record, const List<R, S, N, Rows>& row) {
  for (S& item : record.*row.member) Unpack(in, item, *row.rows);
}

template <class R, class Rows>
void Pack(filepack::Writer& out, const R& record, const Rows& rows) {
  ForEachRow(rows, [&](const auto& row) { PackRow(out, record, row); });
}
template <class R, class Rows>
void Unpack(filepack::Reader& in, R& record, const Rows& rows) {
  ForEachRow(rows, [&](const auto& row) { UnpackRow(in, record, row); });
}

// ---- change check --------------------------------------------------------------------------

// Equal as far as a save would tell them apart: every counted number equal, texts and
// frequencies compared as TrimFixed gives their record text (a name read from a radio, "AB"
// and its NUL, is the name "AB").
template <class R, class Rows>
bool Same(const R& a, const R& b, const Rows& rows);

template <class R, class T>
bool SameRow(const R& a, const R& b, const Number<R, T>& row) {
  return !row.counted || a.*row.member == b.*row.member;
}
template <class R>
bool SameRow(const R& a, const R& b, const Text<R>& row) {
  return TrimFixed(a.*row.member) == TrimFixed(b.*row.member);
}
template <class R>
bool SameRow(const R& a, const R& b, const FreqText<R>& row) {
  return TrimFixed((a.*row.member).Record()) == TrimFixed((b.*row.member).Record());
}
template <class R, class S, class Rows>
bool SameRow(const R& a, const R& b, const Nested<R, S, Rows>& row) {
  return Same(a.*row.member, b.*row.member, *row.rows);
}
template <class R, class S, std::size_t N, class Rows>
bool SameRow(const R& a, const R& b, const List<R, S, N, Rows>& row) {
  for (std::size_t i = 0; i < N; ++i)
    if (!Same((a.*row.member)[i], (b.*row.member)[i], *row.rows)) return false;
  return true;
}

template <class R, class Rows>
bool Same(const R& a, const R& b, const Rows& rows) {
  bool same = true;
  ForEachRow(rows, [&](const auto& row) { same = same && SameRow(a, b, row); });
  return same;
}

}  // namespace tr716::rows
