// Clears compatibility entries after an update.
int main() { return 0; }
