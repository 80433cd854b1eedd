#pragma once
// The conversions every editor and codec shares: the three forms of a frequency, the step
// and band-limit rules, fixed-width texts, byte helpers, DTMF digits and drop-down lists.
//
// Frequency forms:
// Frequencies are values of the type Frequency (model/frequency.h), with its text, record and
// packed forms. Numbers are always read and written with "." whatever the user's locale.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/hex.h"  // ByteToHex2, HexDigitValue
#include "model/frequency.h"

namespace tr716 {

// ---- numbers -------------------------------------------------------------------------------

// A decimal number typed by the user: optional blanks around, optional sign, digits with at
// most one ".", optional exponent. nullopt for anything else (including "inf", "nan", ",").
std::optional<double> NumberFromText(std::string_view text);
// value with `decimals` decimals and at least `minIntDigits` integer digits: ("000.00000") is
// FormatFixed(v, 3, 5). Always "." as the separator.
std::string FormatFixed(double value, int minIntDigits, int decimals);
// The shortest text that reads back as value ("400", "489.995").
std::string NumberText(double value);

// ---- frequency forms (model/frequency.h holds the type) ------------------------------------

// The record form of a typed text ("400.125" gives "040012500"); "" for an empty text and for
// one that is not a frequency the record can hold.
std::string ToFreqDigits(std::string_view text);

// ---- texts and bytes -----------------------------------------------------------------------

// The value of a fixed-width field: trailing blanks removed, then everything from the first
// NUL on.
std::string TrimFixed(std::string_view text);
// The text without leading and trailing blanks and tabs, as typed numbers are read.
std::string_view TrimBlanksView(std::string_view text);
// Channel numbers in the scan and alert bytes: 255 below 0, 0 from 256 on. Stored as
// ByteWrap(n - 1), read back as ByteWrap(b + 1).
std::uint8_t ByteWrap(int value);
// "E" <-> "*" and "F" <-> "#"; other characters stay.
std::string DtmfToDisplay(std::string_view text);
std::string DtmfToStored(std::string_view text);
// The text after the last "\" or "/"; the whole text when there is none.
std::string FileNameOfPath(std::string_view path);
// The default for an empty or non-numeric text or one outside the 32-bit range; else the
// number rounded to an integer (halves to even).
std::int32_t NumberOrDefault(std::string_view text, std::int32_t defaultValue);

// ---- drop-down lists (item texts, indices from 0) ------------------------------------------

// The item at index; the first item for an index out of range; "" for an empty list.
std::string ItemTextAt(const std::vector<std::string>& list, int index);
// text if an item has exactly that text, else the first item; "" for an empty list.
std::string ItemTextOrFirst(const std::vector<std::string>& list, std::string_view text);
// defaultIndex for an empty list or text; else the index of the first item with exactly that
// text, 0 if there is none.
int IndexOfItem(const std::vector<std::string>& list, std::string_view text, int defaultIndex);
// Appends text unless an item with exactly that text exists.
void AddItemIfMissing(std::vector<std::string>& list, std::string_view text);

}  // namespace tr716
