#pragma once
// The catalogue of the program's texts: each text it shows by a name, with the section and
// number it has in the language files and the English shown when a language file lacks it,
// so that no message is ever empty. The core's messages, the dialogs and the report take
// their texts from here; the language files hold the words of both languages.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "i18n/language.h"

namespace tr716 {

// A language text by number (section "OTHER"); the program passes LangText, tests a stub.
using TextLookup = std::function<std::string(int number)>;

// One text of the catalogue: where the language files hold it, and its English.
struct CatalogText {
  std::string_view name;     // the catalogue's name, for messages about the catalogue itself
  std::string_view section;  // "OTHER" for the numbered texts, "MSG" for messages
  int number;                // the key within the section
  std::string_view english;  // shown when the language file lacks the key
  std::string Key() const { return std::to_string(number); }
};

// clang-format off
// X(name, section, number, English): every text of the catalogue, once. The English is the
// English language file's text (test_i18n holds the two together).
#define TR716_CATALOG_TEXTS(X) \
  /* Buttons shared by the dialogs */ \
  X(kOk, "OTHER", 101, "&OK") \
  X(kCancel, "OTHER", 102, "&Cancel") \
  X(kClose, "OTHER", 7155, "Close") \
  X(kWrite, "OTHER", 7160, "&Write") \
  /* The radio link: results and questions of a transfer */ \
  X(kPortOpenFailed, "OTHER", 2002, "Cannot open the serial port. Please check the port setting and the programming cable.") \
  X(kNoAnswerRetry, "OTHER", 2003, "The radio does not respond. Check the cable and the radio, then retry.") \
  X(kReadDone, "OTHER", 2004, "Data read from the radio successfully.") \
  X(kWriteDone, "OTHER", 2005, "Data written to the radio successfully.") \
  X(kReadFailed, "OTHER", 2006, "Reading the radio failed!") \
  X(kWriteFailed, "OTHER", 2007, "Writing the radio failed!") \
  X(kIdentityReadFailed, "OTHER", 2008, "Reading the embedded message failed!") \
  X(kStopCaption, "OTHER", 2020, "&Stop") \
  X(kStopWriteQuestion, "OTHER", 2021, "Stop writing? The radio will be left partly written; write again to complete it.") \
  X(kWriteStopped, "OTHER", 2022, "Writing was stopped by the user. The radio is partly written; write again to complete it.") \
  X(kWriteStoppedUntouched, "OTHER", 2023, "Writing was stopped by the user before any data was sent; the radio is unchanged.") \
  X(kPortLabel, "OTHER", 1402, "Port") \
  X(kSimulatedRadioName, "OTHER", 1403, "Simulated radio") \
  X(kTestDataNotKnown, "OTHER", 8019, "The test data were not read from a radio or loaded from a test data file. Write them into the radio as its adjustment values? Yes: write them. No: write the data without the test data. Cancel: write nothing.") \
  X(kWriteDoneWithoutTestBlock, "OTHER", 8020, "Data written to the radio, but the test data were NOT written; the radio keeps its own adjustment values.") \
  X(kTestDataOfAnotherRadio, "OTHER", 8024, "The test data to be written were read from another radio: its adjustment values (frequency, power, deviation) may put this radio off frequency or power. Write them into this radio anyway? Yes: write them. No: write nothing.") \
  X(kSaveBeforeRead, "MSG", 9001, "The data has been modified. Save it first?") \
  /* The port doctor: what stands in the way of opening a port, a "|", then what to do; %1 the device, %2 the group or the process */ \
  X(kDoctorMissing, "OTHER", 7245, "%1 is not there: the cable is unplugged, or the adapter was reset and came back under another name|plug the cable in again and choose its port again in this dialog") \
  X(kDoctorNotADevice, "OTHER", 7246, "%1 is not a serial port|choose the port of the programming cable in this dialog") \
  X(kDoctorNotLoggedInAgain, "OTHER", 7247, "%1 belongs to the group %2; you were added to it, but this login began before that|log out and log in again (or restart the computer)") \
  X(kDoctorNotInGroup, "OTHER", 7248, "no permission to use %1: it belongs to the group %2 and you are not in it|sudo usermod -aG %2 $USER, then log out and log in again") \
  X(kDoctorGroupMayNot, "OTHER", 7249, "no permission to use %1: not even its group %2 may read and write it|ask the administrator to give the group %2 read and write access to it (a udev rule with MODE=\"0660\")") \
  X(kDoctorBusy, "OTHER", 7250, "%1 is in use by process %2|close that program and try again") \
  X(kDoctorModemManager, "OTHER", 7251, "ModemManager is running: it opens new USB serial adapters to look for modems and can hold the port or disturb the radio|sudo systemctl stop ModemManager (for good: a udev rule that sets ENV{ID_MM_DEVICE_IGNORE}=\"1\" for the cable)") \
  X(kDoctorBrltty, "OTHER", 7252, "brltty is running: it claims some USB serial adapters as braille displays, and their port then disappears|sudo systemctl stop brltty-udev.service brltty.service; without a braille display it can be removed: sudo apt remove brltty") \
  X(kDoctorTitle, "OTHER", 7241, "Why can't I connect?") \
  X(kDoctorNothingFound, "OTHER", 7242, "%1: nothing found that would stop it from opening") \
  X(kDoctorNoPorts, "OTHER", 7243, "No serial ports found: is the cable plugged in?") \
  X(kDoctorFix, "OTHER", 7244, "Fix: %1") \
  /* Why the serial port did not open; %1 the port, %2 the group or the system's words */ \
  X(kSerialNoSuchDevice, "OTHER", 7253, "%1: no such device") \
  X(kSerialNotASerialPort, "OTHER", 7254, "%1: not a serial port") \
  X(kSerialNoPermission, "OTHER", 7255, "%1: permission denied; the user must be a member of the group that owns the device (\"%2\", usually \"dialout\"), then log in again") \
  X(kSerialInUse, "OTHER", 7256, "%1: the port is in use by another program (%2)") \
  X(kSerialDisappeared, "OTHER", 7257, "%1: the device disappeared") \
  X(kSerialCannotSet, "OTHER", 7258, "%1: cannot set 9600 baud, 8N1: %2") \
  /* Channel lists (CSV): why a row is left out or taken with a change, why a file is refused */ \
  X(kCsvNotAChannelList, "OTHER", 7259, "Not a channel list") \
  X(kCsvNotUtf8, "OTHER", 7260, "not UTF-8 (line %1)") \
  X(kCsvLine, "OTHER", 7261, "line %1") \
  X(kCsvNoHeader, "OTHER", 7262, "no header line") \
  X(kCsvNoLocationColumn, "OTHER", 7263, "no Location column") \
  X(kCsvColumnTwice, "OTHER", 7264, "the column %1 appears twice") \
  X(kCsvQuoteNotClosed, "OTHER", 7265, "a quote is not closed") \
  X(kCsvCellCount, "OTHER", 7266, "the row has %1 cells, the header %2") \
  X(kCsvNotALocation, "OTHER", 7267, "not 0..202, PA, PB or VFO") \
  X(kCsvBeyondChannels, "OTHER", 7268, "beyond the radio's channels 0..199") \
  X(kCsvSpecialsHeld, "OTHER", 7269, "200..202 are PA, PB and VFO, which a file from another program changes only when allowed") \
  X(kCsvAlreadyOnLine, "OTHER", 7270, "is already on line %1") \
  X(kCsvNotATone, "OTHER", 7271, "not a tone of this radio") \
  X(kCsvNotADcsCode, "OTHER", 7272, "not a DCS code") \
  X(kCsvNotAPolarity, "OTHER", 7273, "not NN, NR, RN or RR") \
  X(kCsvNeedsValueIn, "OTHER", 7274, "needs a value in %1") \
  X(kCsvNotACrossMode, "OTHER", 7275, "not a cross mode") \
  X(kCsvNotAToneMode, "OTHER", 7276, "not \"\", Tone, TSQL, DTCS or Cross") \
  X(kCsvEmpty, "OTHER", 7277, "empty") \
  X(kCsvNoFrequencyColumn, "OTHER", 7278, "no column, and the channel is new") \
  X(kCsvNotMhz, "OTHER", 7279, "not a frequency in MHz") \
  X(kCsvOutsideReceiveBand, "OTHER", 7280, "outside the receive band %1") \
  X(kCsvNotAValueInMhz, "OTHER", 7281, "not a value in MHz") \
  X(kCsvOffsetTooLarge, "OTHER", 7282, "more than the radio holds (9999.99999 MHz)") \
  X(kCsvSplitNoTransmit, "OTHER", 7283, "Offset holds no transmit frequency") \
  X(kCsvSplitNoReceive, "OTHER", 7284, "no receive frequency") \
  X(kCsvNotAShift, "OTHER", 7285, "not \"\", + or -") \
  X(kCsvNotADuplex, "OTHER", 7286, "not \"\", +, -, split or off") \
  X(kCsvNotABandwidth, "OTHER", 7287, "not 25K, 20K or 12.5K") \
  X(kCsvNotAMode, "OTHER", 7288, "not FM or NFM") \
  X(kCsvStepTaken, "OTHER", 7289, "no step of this band; %1 taken, which fits %2") \
  X(kCsvStepKept, "OTHER", 7290, "no step of this band; the channel keeps %1") \
  X(kCsvNotASkip, "OTHER", 7291, "not \"\", S or P") \
  X(kCsvNotAPower, "OTHER", 7292, "neither watts nor High, Middle or Low") \
  X(kCsvNotAFieldValue, "OTHER", 7293, "not a value of this field") \
  X(kCsvNotAChannelCode, "OTHER", 7294, "not up to five hexadecimal digits") \
  X(kCsvNameReplacedOne, "OTHER", 7295, "%1 character the radio cannot show, replaced by \"?\"") \
  X(kCsvNameReplaced, "OTHER", 7296, "%1 characters the radio cannot show, replaced by \"?\"") \
  X(kCsvNameCut, "OTHER", 7297, "cut to 7 characters") \
  X(kCsvLossComment, "OTHER", 7298, "the radio keeps no comment; left out") \
  X(kCsvLossPriority, "OTHER", 7299, "\"P\" (priority): the radio has no priority channel; scanned") \
  X(kCsvLossDigitalVoice, "OTHER", 7300, "the radio has no digital voice; left out") \
  X(kCsvLossPower, "OTHER", 7301, "more than %1, the radio's top level; High taken") \
  X(kCsvRowsOne, "OTHER", 7302, "(%1 row)") \
  X(kCsvRows, "OTHER", 7303, "(%1 rows)") \
  /* The channel rules: what was wrong with a field */ \
  X(kRuleDcsHighFlag, "OTHER", 7304, "%1 disagrees with the DCS code %2 (1 exactly for codes 256 = 0o400 and above)") \
  X(kRuleBeyondToneTable, "OTHER", 7305, "%1 is beyond the tone table (0..%2)") \
  X(kRuleReceiveOutside, "OTHER", 7306, "receive frequency %1 is outside %2") \
  X(kRuleReceiveOffGrid, "OTHER", 7307, "receive frequency %1 is off the step grid; %2 taken") \
  X(kRuleTransmitOutside, "OTHER", 7308, "the transmit frequency %1 MHz is outside the transmit band %2") \
  /* The check before a write (Program > Check, tr716 check) */ \
  X(kCheckQuestion, "OTHER", 7190, "%1 thing(s) to look at — write anyway?") \
  X(kCheckChannel, "OTHER", 7191, "Channel %1") \
  X(kCheckDuplicate, "OTHER", 7192, "%1: the same frequencies and tones as %2") \
  X(kCheckOutsideBand, "OTHER", 7193, "%1: transmits outside the band (%2)") \
  X(kCheckEmptyChannel, "OTHER", 7194, "%1 names channel %2, which is empty") \
  X(kCheckPttId, "OTHER", 7195, "%1: %2 PTT-ID is on, but its codes are empty") \
  X(kCheckAni, "OTHER", 7196, "DTMF ANI is on, but the own ID is empty") \
  X(kCheckEmptyEntry, "OTHER", 7197, "%1 uses %2, which is empty") \
  X(kCheckMissing, "OTHER", 7198, "%1 uses %2, which this model does not have") \
  X(kCheckAlarmId, "OTHER", 7199, "Alarm ID code") \
  X(kCheckNothingFound, "OTHER", 7201, "Nothing to look at: the data hold no contradiction that the check knows of.") \
  /* Scan: priority and revert entries, the alarm's channel */ \
  X(kScanOff, "OTHER", 2430, "Off") \
  X(kScanPriority, "OTHER", 2403, "Priority CH") \
  X(kScanSelected, "OTHER", 2432, "Selected") \
  X(kScanTalkBack, "OTHER", 2433, "Talk Back") \
  X(kScanLastCalled, "OTHER", 2434, "Last Called") \
  X(kScanLastUsed, "OTHER", 2435, "Last Used") \
  X(kPriority1Channel, "OTHER", 2404, "Priority Channel 1") \
  X(kPriority2Channel, "OTHER", 2405, "Priority Channel 2") \
  X(kAlarmChannel, "OTHER", 2610, "Emergency Channel") \
  /* Options kept in the file but not sent to this radio (the options dialog and the report) */ \
  X(kKeptInFile, "OTHER", 6625, "kept in the file") \
  X(kKeptInFileTip, "OTHER", 6626, "The radio does not receive this setting: it is kept in the data file only.") \
  /* The main window */ \
  X(kReady, "OTHER", 6621, "Ready") \
  X(kChannelsExported, "OTHER", 6622, "Channels exported to %1") \
  X(kFeatureTree, "OTHER", 6627, "Radio features") \
  X(kStepDone, "OTHER", 6630, "Done: %1 (Ctrl+Z undoes it)") \
  X(kPasteOutOfBand, "OTHER", 6629, "The copied channel does not fit the band of this data set, so nothing was pasted: %1") \
  X(kEmbeddedNotRead, "OTHER", 6628, "No radio has been read yet: these are start values, and Frequency shows the band of the data set. Edit > Embedded Message reads them from a radio.") \
  /* What a screen reader calls a box that shares its caption */ \
  X(kCharacterPlace, "OTHER", 7360, "character %1") \
  X(kOffsetDirection, "OTHER", 7361, "direction") \
  X(kToneType, "OTHER", 7362, "type") \
  /* Factory test data */ \
  X(kTestDataTitle, "OTHER", 8002, "Test Data") \
  X(kTestDataLoad, "OTHER", 8003, "&Load") \
  X(kTestDataSave, "OTHER", 8004, "&Save") \
  X(kTestDataFileFilter, "OTHER", 8005, "Test Data File") \
  X(kTestDataFirstLabel, "OTHER", 8006, "Frequency Adjust") \
  X(kTestDataEmptyBox, "OTHER", 8018, "Every box needs a value of one or two hexadecimal digits (00 to FF).") \
  X(kTestDataLoadFailed, "OTHER", 8021, "The test data file could not be loaded; the boxes keep their values.") \
  X(kTestDataSaveFailed, "OTHER", 8022, "The test data file could not be saved.") \
  /* Before and after a write from the window */ \
  X(kKeepCopy, "OTHER", 7156, "Keep a copy of the radio before writing (about 28 s)") \
  X(kCopyKept, "OTHER", 7157, "A copy of the radio is kept as:") \
  X(kDifferences, "OTHER", 7158, "%1 difference(s) between the radio and the data to write. Write now?") \
  X(kWhatWillChangeButton, "OTHER", 7159, "What will c&hange...") \
  X(kCopyFailed, "OTHER", 7161, "The copy of the radio could not be kept; nothing was written.") \
  X(kRadio, "OTHER", 7163, "Radio") \
  X(kWhatWillChange, "OTHER", 7172, "What will change") \
  X(kRecordFailed, "OTHER", 7173, "The transfer is done, but its record could not be kept:") \
  X(kVerify, "OTHER", 7174, "Read the radio back after writing and compare (about 28 s more)") \
  X(kVerified, "OTHER", 7175, "Written and verified: the radio, read back, holds everything that was written.") \
  X(kNotVerified, "OTHER", 7176, "The radio does NOT hold what was written:") \
  /* Compare */ \
  X(kCompareTitle, "OTHER", 7150, "Co&mpare with file...") \
  X(kCompareField, "OTHER", 7151, "Field") \
  X(kCompareCurrent, "OTHER", 7152, "This data set") \
  X(kCompareNoChange, "OTHER", 7153, "No differences.") \
  X(kCompareChanges, "OTHER", 7154, "%1 difference(s)") \
  X(kCompareChannels, "OTHER", 7230, "Channels (%1)") \
  X(kCompareSettings, "OTHER", 7231, "Radio-wide settings (%1)") \
  X(kCompareChangedOnly, "OTHER", 7232, "C&hanged only") \
  X(kCompareSide, "OTHER", 7233, "Data") \
  X(kCompareFields, "OTHER", 7234, "Fields that differ") \
  X(kCompareInDialog, "OTHER", 7320, "%1: %2") \
  /* Writing several radios */ \
  X(kFleetTitle, "OTHER", 7164, "Write to &several radios...") \
  X(kFleetLabel, "OTHER", 7165, "Tick the ports of the radios to write:") \
  X(kFleetWriting, "OTHER", 7166, "Writing...") \
  X(kFleetWritten, "OTHER", 7167, "Written") \
  X(kFleetFailed, "OTHER", 7168, "Failed:") \
  X(kFleetStopped, "OTHER", 7169, "Stopped:") \
  X(kFleetStopQuestion, "OTHER", 7170, "Stop the writes in progress? Radios being written are left partly written.") \
  X(kFleetSummary, "OTHER", 7171, "%1 of %2 radio(s) written.") \
  X(kFleetConfirm, "OTHER", 6624, "Write the data set to the %1 radios ticked? Each of them is overwritten.") \
  X(kFleetVerified, "OTHER", 7177, "Written and verified") \
  X(kFleetVerifying, "OTHER", 7178, "Verifying...") \
  X(kFleetNumberFrame, "OTHER", 7179, "Number each radio") \
  X(kFleetNumberDtmf, "OTHER", 7180, "DTMF own ID from") \
  X(kFleetNumberFiveTone, "OTHER", 7181, "5-tone own ID from") \
  X(kFleetNumberText, "OTHER", 7182, "Power-on text ({n} = 1, 2, 3 ...)") \
  X(kFleetNumbersDoNotFit, "OTHER", 7183, "The numbers do not fit; no radio was written:") \
  X(kFleetSheet, "OTHER", 7216, "Fleet &sheet (PDF)...") \
  X(kFleetSheetFailed, "OTHER", 7217, "The fleet sheet could not be written:") \
  /* Printing */ \
  X(kPrintSelectAll, "OTHER", 3060, "Select &All") \
  X(kPrintClearAll, "OTHER", 3061, "C&lear All") \
  X(kPrintSet, "OTHER", 3062, "&Set...") \
  X(kPrintPrint, "OTHER", 3063, "&Print...") \
  X(kPrintPreview, "OTHER", 3064, "Pre&view...") \
  X(kPrintPdf, "OTHER", 3065, "&Export PDF...") \
  X(kPrintFailed, "OTHER", 3066, "The report could not be printed.") \
  X(kPdfFailed, "OTHER", 3067, "The PDF file could not be written.") \
  X(kPdfFilter, "OTHER", 3068, "PDF files (*.pdf)") \
  X(kPdfDone, "OTHER", 6623, "Report saved as PDF: %1") \
  X(kPrintFull, "OTHER", 7205, "Full report") \
  X(kPrintSheet, "OTHER", 7206, "Channel sheet (one line a channel)") \
  /* The channel dialog */ \
  X(kFrequencyBandLimitUsed, "OTHER", 2001, "Invalid or out-of-range frequency. The band limit is used instead.") \
  X(kFrequencyOutsideBand, "OTHER", 6620, "The frequency is not a number or lies outside the band (%1). Enter a frequency within the band.") \
  /* The signalling editors */ \
  X(kKillEqualsStun, "OTHER", 3001, "The kill code and the stun code must not be the same!") \
  X(kFiveToneStandard, "OTHER", 3004, "Standard") \
  X(kFiveToneInfoCode, "OTHER", 3005, "Info Code #") \
  X(kCallType, "OPTION", 60064, "Call Type") \
  X(kCalledId, "OPTION", 60076, "Called ID") \

namespace texts {
#define TR716_CATALOG_TEXT(name, section, number, english) \
  inline constexpr CatalogText name{#name, section, number, english};
TR716_CATALOG_TEXTS(TR716_CATALOG_TEXT)
#undef TR716_CATALOG_TEXT
}  // namespace texts
// clang-format on

// Every text of the catalogue, in the order above.
std::span<const CatalogText> CatalogTexts();

// A lookup into `lang`, which must outlive it.
TextLookup LookupOf(const LanguageState& lang);

// The text in the program's language: the language file's, else the catalogue's English.
std::string LangText(const LanguageState& lang, const CatalogText& text);
// The same through a lookup by number (a catalogue text of section "OTHER"); without a
// lookup, or where it gives nothing, the English.
std::string LangText(const TextLookup& lookup, const CatalogText& text);

}  // namespace tr716
