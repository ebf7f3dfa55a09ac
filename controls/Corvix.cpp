// The skinned controls library; its controls are added here as they are built.
