#pragma once
// The audio port of the workstation's sound devices (Qt Multimedia): the
// default input records and the default output plays, both without
// blocking the window thread.
namespace trv {

// Installs the port as the one the company messages use.
void InstalarPuertoAudioQt();

} // namespace trv
