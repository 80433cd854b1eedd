#pragma once
// Channel > Edit several…: power, bandwidth, step, scan skip and busy lock for every selected
// channel at once. Each list starts with "(unchanged)", so only what the user picks changes.
#include <QDialog>
#include <vector>

#include "model/channel_record.h"

class QComboBox;

namespace tr716 {

struct Workspace;

class FrmEditSeveral : public QDialog {
  Q_OBJECT
 public:
  FrmEditSeveral(const Workspace& ws, int channelCount, QWidget* parent = nullptr);
  // The values picked, put into each channel (fields left "(unchanged)" stay as they are).
  void ApplyTo(std::vector<ChannelRecord>& channels) const;

  QComboBox* ComboPower = nullptr;
  QComboBox* ComboBandwidth = nullptr;
  QComboBox* ComboStep = nullptr;
  QComboBox* ComboSkip = nullptr;
  QComboBox* ComboBusyLock = nullptr;
};

}  // namespace tr716
