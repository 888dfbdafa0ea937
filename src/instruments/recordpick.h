#pragma once
// What the recording windows beside a body pick list (the output file's and
// the systemic file's) check alike before their OK stores anything.
#include <cstdint>
#include <optional>
#include <string>

class QLineEdit;
class QListWidget;
class QWidget;

namespace instruments {

// Whether list still stands for the bodies it names. When a body was added,
// deleted or renamed since it was filled, it is filled again and the user is
// told, under caption, to choose again.
bool PickedBodiesCurrent(QListWidget* list, const std::string& caption, QWidget* window);
// The "Maximum data samples" box: a whole number the sample count holds;
// nothing, refused with a message, otherwise.
std::optional<int32_t> ReadMaxSamples(QLineEdit* box);

}  // namespace instruments
