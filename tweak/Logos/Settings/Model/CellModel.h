#pragma once
// The model of one switch row of the settings screen: its title, the explanatory text under it and
// the user-defaults key whose BOOL the row's switch shows and sets. Shared (std::shared_ptr) by the
// settings table's list of controls and the cell that shows it; never changes once made.

#include <string>
#include <utility>

namespace vextor {

class CellModel {
 public:
  // Stores the three texts unchanged; `description` becomes `briefDescription`.
  CellModel(std::string title, std::string description, std::string key)
      : title(std::move(title)), briefDescription(std::move(description)), key(std::move(key)) {}

  const std::string title;
  const std::string briefDescription;
  const std::string key;
};

}  // namespace vextor
