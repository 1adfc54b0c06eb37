// Tarvolin: a goose flies south before winter, steered by the player's hand.
//
// How the game is put together (one state value, the rules that advance it a frame at a time, the
// drawing and the sound that read it, the host that gives it a window) is told in
// docs/architecture.md, with a table of where to change what. Start there.
#include "shell/run_game.h"

int main() {
    return tarvolin::run_tarvolin();
}
