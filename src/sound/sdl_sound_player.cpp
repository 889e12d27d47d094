/*
 * Hands AsyncCuePlayer the program folder in the system's file-name encoding and a fresh SDL cue
 * output.
 */
#include "sound/sdl_sound_player.h"

#include <QFile>

#include "sound/sdl_cue_output.h"

namespace torvane {

SdlSoundPlayer::SdlSoundPlayer(const QString& programDir)
    : AsyncCuePlayer(QFile::encodeName(programDir).toStdString(),
                     std::make_unique<SdlCueOutput>()) {}

}  // namespace torvane
