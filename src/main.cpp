#include "shell/run_game.h"

int main() {
    return tarvolin::run_tarvolin();
}
