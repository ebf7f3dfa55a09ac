// The online services library; its clients are added here as they are built.
