/* One line of prose; Windows traditionally reserves AUX even with an extension. */
not the auxiliary device
