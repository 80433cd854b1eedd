#pragma once
// The conversions every editor and codec shares: the three forms of a frequency, the step
// and band-limit rules, fixed-width texts, byte helpers, DTMF digits and drop-down lists.
//
// Frequency forms:
//   text / display   "400.12500" (receive, at least three integer digits), "0.00000" (offset)
//   record form      "040012500": nine decimal digits in 10 Hz units; "FFFFFFFFF" = none
//   image form       04 00 12 50: packed decimal of the first eight digits (100 Hz units);
//                    FF FF FF FF = none
// Numbers are always read and written with "." whatever the user's locale.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tr716 {

struct ModelIdentity;
struct Workspace;

inline constexpr std::string_view kNoFrequency = "FFFFFFFFF";
inline constexpr std::string_view kZeroFrequency = "000000000";

// ---- numbers -------------------------------------------------------------------------------

// A decimal number typed by the user: optional blanks around, optional sign, digits with at
// most one ".", optional exponent. nullopt for anything else (including "inf", "nan", ",").
std::optional<double> NumberFromText(std::string_view text);
// value with `decimals` decimals and at least `minIntDigits` integer digits: ("000.00000") is
// FormatFixed(v, 3, 5). Always "." as the separator.
std::string FormatFixed(double value, int minIntDigits, int decimals);
// The shortest text that reads back as value ("400", "489.995").
std::string NumberText(double value);

// ---- frequency forms -----------------------------------------------------------------------

// Text typed by the user (or formatted by the program) to record form. Empty for an empty
// text, and for a text that is not a non-negative number below 10000 MHz. "400" gives
// "040000000", "4001" gives "0400" (four characters), "400.125" gives "040012500".
std::string ToFreqDigits(std::string_view text);

// Record form to image form: empty (after TrimFixed) gives FF FF FF FF; shorter values are
// padded with "0" on the right to eight characters; the ninth character is not stored.
// nullopt when one of the eight characters is not a hexadecimal digit.
std::optional<std::array<std::uint8_t, 4>> FreqToImage(std::string_view recordForm);

// Image form to record form: nine digits when all eight nibbles are decimal, the ninth
// restoring the 10 Hz digit of the 6.25 kHz and 8.33 kHz grids; otherwise the eight
// hexadecimal digits as they stand ("FFFFFFFF": no frequency).
std::string FreqFromImage(std::span<const std::uint8_t, 4> bytes);

// Record form to "000.00000"; empty for no frequency. A non-numeric value shows
// "Not IsNumeric" and gives RxLow as a number text.
std::string RxFreqDisplay(Workspace& ws, std::string_view recordForm);
// Record form to "0.00000"; "0.00000" for no frequency. A non-numeric value shows
// "Not IsNumeric" and gives "0.00000".
std::string TxFreqDisplay(Workspace& ws, std::string_view recordForm);

// Moves a value onto the step grid counted from RxLow (resp. TxLow): 2.5 kHz for band codes
// 2..7, else 5 kHz; values on the 6.25 kHz or 8.33 kHz grids pass unchanged, a value 10 Hz
// short of a 25 kHz point moves up onto it.
double SnapRx(const ModelIdentity& id, double mhz);
double SnapTx(const ModelIdentity& id, double mhz);

// Every receive / transmit frequency the user enters: range and step applied, result
// "000.00000". Out of range or not a number: message 2001 (warning, OK) and the nearer
// limit (RxLow for a non-number).
std::string CheckRxFreq(Workspace& ws, std::string_view text);
std::string CheckTxFreq(Workspace& ws, std::string_view text);
// The offset that gives an acceptable transmit frequency: direction 0 or 2 adds the offset
// to the receive frequency, any other subtracts it; the transmit value goes through the
// CheckTxFreq rules; the result is |transmit - receive| as "000.00000". "000.00000" when the
// offset (or the receive text) is not a number.
std::string CheckOffset(Workspace& ws, std::string_view offsetText, std::string_view rxText,
                        int direction);

// ---- texts and bytes -----------------------------------------------------------------------

// The value of a fixed-width field: trailing blanks removed, then everything from the first
// NUL on.
std::string TrimFixed(std::string_view text);
// Two upper-case hexadecimal digits: 0x05 -> "05", 0x4F -> "4F".
std::string ByteToHex2(std::uint8_t byte);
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
