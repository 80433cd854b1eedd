#pragma once
// FrmEMG: the radio's embedded identity data (serial number, dates, dealer), read-only.
// Opened from the tree and at the end of an identity read; nothing in it is ever saved.
#include <QDialog>

namespace tr716 {

struct Workspace;

class FrmEMG : public QDialog {
  Q_OBJECT

 public:
  explicit FrmEMG(const tr716::Workspace& ws, QWidget* parent = nullptr);
};

}  // namespace tr716
