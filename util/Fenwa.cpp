// The utility library; its helpers are added here as they are built.
