// The application core library; its services are added here as they are built.
