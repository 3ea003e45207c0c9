#include "FileOptionsStorage.h"

#include "OptionsStore.h"

namespace olvane {

void FileOptionsStorage::Load(bool& ignoreMouse, PlaybackOptions& playback, UiOptions& ui) {
    LoadOptions(ignoreMouse, playback, ui);
}

void FileOptionsStorage::Save(bool ignoreMouse, const PlaybackOptions& playback,
                              const UiOptions& ui) {
    SaveOptions(ignoreMouse, playback, ui);
}

}  // namespace olvane
