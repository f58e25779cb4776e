#include <cstdio>

int main() {
  std::puts("plinkoroll: engine boot");
  return 0;
}
