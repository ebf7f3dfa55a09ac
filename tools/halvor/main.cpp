// Switches starting with the desktop session on or off.
int main() { return 0; }
