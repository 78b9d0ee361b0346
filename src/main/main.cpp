// Entry point of the game binary (placeholder until start-up lands).
int main() { return 0; }
