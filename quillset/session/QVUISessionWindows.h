// The window side of the settings session.
#pragma once

// Makes the session's first-use server fetches show the toolkit's busy cursor.
void InstallSessionBusyCursor();
