// Placeholder: the asset generator is being written.
#include <cstdio>
int main() { return 0; }
