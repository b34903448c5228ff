// Carries the shared precompiled header of the game's libraries.
