# Boot identity: sign-in, device binding, identity keys and the device id.
