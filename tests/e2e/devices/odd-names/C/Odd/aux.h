/* Plain text rather than declarations, so including it would not compile. */
not the auxiliary device
