// The almanac readings library; its command handlers are added here as they are built.
