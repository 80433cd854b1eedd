#pragma once
// FrmCompare: two data sets side by side as a dealer reads them (File > Compare with file...,
// Compare with radio, "what will change" before a write). Channels are rows with the channel
// grid's columns and texts, the changed cells marked; radio-wide settings are rows with their
// dialog captions and item texts; each part counts its changes, and "Changed only" hides what
// is equal. Read-only; nothing in it changes the data set.
#include <QDialog>
#include <QString>

#include "i18n/language.h"
#include "image/data_set.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tr716 {

struct Workspace;

class FrmCompare : public QDialog {
  Q_OBJECT

 public:
  // `other` is the data set of the file `otherName` (shown as the heading of its column).
  FrmCompare(const Workspace& ws, const RadioDataSet& other, const QString& otherName,
             QWidget* parent = nullptr);
  // Any two data sets, `before` in the first column of values and `after` in the second
  // (the radio before a write against the data to write). Each carries its own band.
  FrmCompare(const LanguageState& lang, const QString& title, const RadioDataSet& before,
             const QString& beforeName, const RadioDataSet& after, const QString& afterName,
             QWidget* parent = nullptr);

  // Channels that differ plus settings that differ.
  int ChangeCount() const { return changedChannels_ + changedSettings_; }

 private:
  void Build(const LanguageState& lang, const QString& title, const RadioDataSet& before,
             const QString& beforeName, const RadioDataSet& after, const QString& afterName);
  void ShowChangedOnly(bool only);

  QLabel* summary_ = nullptr;
  QCheckBox* changedOnly_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QTableWidget* channels_ = nullptr;
  QTableWidget* grid_ = nullptr;  // the settings
  QPushButton* close_ = nullptr;
  int changedChannels_ = 0, changedSettings_ = 0;
};

// Reads the data file at `path` and shows FrmCompare against the working data set; a file
// that cannot be read is told through ws.Prompts and no dialog opens. Returns the dialog's
// row count, or -1 when the file could not be read.
int ShowCompareWithFile(Workspace& ws, const QString& path, QWidget* parent);

// The working data set as compare and save see it: with the band of the model identity.
RadioDataSet DataSetWithBand(const Workspace& ws);

}  // namespace tr716
