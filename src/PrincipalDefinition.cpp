// The definition of the main window: its components, places, fonts, colours and texts.
