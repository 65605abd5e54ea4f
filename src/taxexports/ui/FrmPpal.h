#pragma once

namespace trv {

// Creates the main window, shows it modally and frees it.
void PrendePpal();

} // namespace trv
