Feature: ÿ cafÃ©
