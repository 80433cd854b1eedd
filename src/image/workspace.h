#pragma once
// Everything the program holds from start-up to shut-down, in one place, passed by
// reference to every editor, codec and command. There is no global state.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "i18n/language.h"
#include "i18n/texts.h"
#include "image/data_set.h"
#include "model/embedded_info.h"
#include "model/model_identity.h"
#include "model/radio_image.h"
#include "model/user_prompts.h"

namespace tr716 {

// Raised by a radio's identification, kept in Setting.ini; a flag only ever rises.
struct FeatureFlags {
  std::int16_t Show5Tone = 0;
  std::int16_t Show2Tone = 0;
  std::int16_t ShowDtmf = 0;
  std::int16_t FeatureBit4 = 0;
  bool operator==(const FeatureFlags&) const = default;
};

// The settings of mysetup.ini.
struct StartupSettings {
  bool IsFirstRun = true;
  std::string ComPort;  // port name or device path; "" until one is chosen
  std::int16_t FactoryFres = 0;
  int Language = 1;  // the interface language last chosen: 1 English, 2 Chinese
};

struct WorkspacePaths {
  std::filesystem::path DataDir;    // read-only: language files, templates, pictures
  std::filesystem::path ConfigDir;  // per-user, written: mysetup.ini, Setting.ini
  std::filesystem::path InitDir() const { return DataDir / "Init"; }
  std::filesystem::path LanguageDir() const { return DataDir / "language"; }
};

struct Workspace {
  WorkspacePaths Paths;
  RadioImage Image;    // scratch buffer of a transfer
  RadioDataSet Data;   // the working data set
  RadioDataSet Saved;  // the saved copy: state of the last load or save
  ModelIdentity Identity;
  FeatureFlags Flags;
  EmbeddedInfo Embedded;
  // Embedded came from a radio (a read, an identity read, a decoded image), not the start values.
  bool EmbeddedFromRadio = false;
  std::array<std::uint8_t, 16> TestData{};          // factory adjustment bytes
  std::array<std::uint8_t, 16> TestDataFileCopy{};  // what the last save/open carried
  // The bytes came from a radio or a .ted file (not the start value of zeros, nor the
  // leftover of an earlier data set): only then may a write send them without asking, as
  // they are the radio's calibration. The file copy carries its own mark.
  bool TestDataKnown = false;
  bool TestDataFileCopyKnown = false;
  bool FactoryMode = false;
  StartupSettings Setup;
  LanguageState Language;

  std::string DataFileName = "new.dat";
  std::string BookFileName = "new.cb";
  bool NeverSaved = true;
  // The data-file pair (absolute path of name.dat) the working data set was last opened from
  // or saved to; meaningful only while NeverSaved is false.
  std::string PairFile;
  // The data set came from a radio read and has not been saved since: it counts as modified
  // whatever the saved copy says. Cleared when a saved copy is committed or installed.
  bool UnsavedRead = false;
  ChannelRecord Clipboard;  // InUse 1 when it holds a channel
  // Per grid (only grid 0, the channel grid, is used): set by a cut or copy, cleared by every
  // new data set; a paste does nothing while it is clear.
  std::array<bool, 3> ChannelClipboardFilled{};

  // Link facts that outlive one transfer.
  std::string RadioPassword;
  bool RadioKilled = false;
  bool RadioStunned = false;

  // Never null; points at Silent until the program attaches its own.
  SilentPrompts Silent;
  UserPrompts* Prompts = &Silent;

  Workspace() = default;
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  std::string LangText(int number) const { return Language.LangText(number); }
  // The program's language for the core's messages.
  TextLookup Texts() const { return LookupOf(Language); }
  std::string LangText(const CatalogText& text) const { return tr716::LangText(Language, text); }
  std::string LangText(const std::string& section, const std::string& key) const {
    return Language.LangText(section, key);
  }
  std::string Builtin(BuiltinText text) const { return tr716::Builtin(text, Language); }
};

}  // namespace tr716
