#include <cstdio>

int main() {
    std::puts("Varnox: the game itself is not built yet; the libraries and their tests are.");
    return 0;
}
