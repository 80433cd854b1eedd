#pragma once
// FrmCompare: the working data set against a data file, one row per field that differs
// (File > Compare with file...). Read-only; nothing in it changes the data set.
#include <QDialog>
#include <QString>

#include "i18n/language.h"
#include "model/data_set.h"

class QLabel;
class QPushButton;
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

  int ChangeCount() const;

 private:
  void Build(const LanguageState& lang, const QString& title, const RadioDataSet& before,
             const QString& beforeName, const RadioDataSet& after, const QString& afterName);

  QLabel* summary_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QPushButton* close_ = nullptr;
};

// Reads the data file at `path` and shows FrmCompare against the working data set; a file
// that cannot be read is told through ws.Prompts and no dialog opens. Returns the dialog's
// row count, or -1 when the file could not be read.
int ShowCompareWithFile(Workspace& ws, const QString& path, QWidget* parent);

// The working data set as compare and save see it: with the band of the model identity.
RadioDataSet DataSetWithBand(const Workspace& ws);

}  // namespace tr716
