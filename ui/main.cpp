// The desktop almanac program. Its start-up is added here as the application core is built.
int main() { return 0; }
