// Entry point placeholder until the engine's window lands.
int main() { return 0; }
